#include "platform/db/IndexUpkeep.h"

#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/db/OrderIndex.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace plat::db {

namespace {

// How long an upkeep that gave way to the program's own read or write waits before it
// begins again.
constexpr int kAgainAfterGivingWayMs = 2000;

struct Job {
    std::thread thread;
    std::atomic<bool> stopped = false; // for good
    BesideStop halt;                   // this run: every wait and statement ends at once
    bool yielded = false;              // halted for the program's own read or write: run again later
    bool again = false;                // an index was dropped beside it: look at the file once more
    bool done = false;
    bool begun = false;               // past a test's hold, or held there
    std::atomic<bool> inFile = false; // the run's connection is open: it may hold the file's lock
};

// The upkeep of one file: the opens it serves, and the job that sees to the file now or last did.
struct FileUpkeep {
    std::set<const void*> owners;
    std::shared_ptr<Job> job;
    IndexProgress progress;
};

struct HoldState {
    bool givesWay = true;
    bool released = false;
    int runs = 0;
    int heldNow = 0; // runs that hold the file now
};

// Never destroyed: a job may still end while the program ends.
struct Registry {
    std::mutex lock;
    std::condition_variable changed;     // a job ended, stopped, gave way or came to a test's hold
    std::map<QString, FileUpkeep> files; // by the file's full name
    bool endHooked = false;
    HoldState* hold = nullptr;
};

Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

bool holding(const Registry& r) {
    return r.hold && !r.hold->released;
}

// A test's hold: the file taken as a build's commit takes it, until the test lets go or the
// run ends. Nothing is written meanwhile.
void holdIfAsked(Connection& c, Job& job) {
    Registry& r = registry();
    std::unique_lock g(r.lock);
    if (holding(r)) {
        g.unlock();
        const bool took = bool(c.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        g.lock();
        job.begun = true;
        // The test may have ended its hold while the file was being taken.
        HoldState* const hold = r.hold;
        if (took && hold)
            ++hold->heldNow;
        r.changed.notify_all();
        r.changed.wait(
            g, [&] { return !holding(r) || job.stopped || (r.hold->givesWay && job.halt.stopped()); });
        if (took && hold && r.hold == hold)
            --hold->heldNow;
        g.unlock();
        if (took)
            c.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    job.begun = true;
    r.changed.notify_all();
}

void runOnce(const QString& path, const std::shared_ptr<Job>& job, const IndexProgress& progress) {
    {
        Registry& r = registry();
        const std::lock_guard g(r.lock);
        if (r.hold)
            ++r.hold->runs;
    }
    // Out of the write guard, which only the program's own connections answer to on the
    // window thread; a stop ends every wait and statement at once.
    job->inFile = true;
    auto c = Connection::openAside(path, LockWait::Beside, job->halt);
    if (c && !job->halt.stopped()) {
        holdIfAsked(*c.value(), *job);
        // A build keeps its pages to itself until its commit, so that others read the file
        // meanwhile instead of waiting for the whole build; with the usual small cache, an
        // index's sort goes in small pieces, each of which a stop ends at once.
        c.value()->exec(QStringLiteral("PRAGMA cache_spill=OFF"));
        if (!job->halt.stopped() && TextIndex::ensure(*c.value(), progress) && !job->halt.stopped())
            OrderIndex::ensure(*c.value());
        c.value()->close();
    }
    // Under the registry's lock, so that a connection waiting for the upkeep to leave sees it.
    const std::lock_guard g(registry().lock);
    job->inFile = false;
    registry().changed.notify_all();
}

void run(const QString& path, const std::shared_ptr<Job>& job, const IndexProgress& progress) {
    Registry& r = registry();
    for (;;) {
        runOnce(path, job, progress);
        std::unique_lock g(r.lock);
        if (!job->stopped && !job->yielded && job->again) {
            job->again = false;
            continue;
        }
        if (job->stopped || !job->yielded)
            break;
        // The program's own read or write went first: the upkeep begins again once it had its turn.
        job->yielded = false;
        if (r.changed.wait_for(g, std::chrono::milliseconds(kAgainAfterGivingWayMs),
                               [&] { return job->stopped.load(); }))
            break;
        job->halt.reset();
    }
    const std::lock_guard g(r.lock);
    job->done = true;
    r.changed.notify_all();
}

// Stops the job and takes its thread, to be joined outside the registry's lock.
std::thread stopLocked(Job& job) {
    job.stopped = true;
    job.halt.stop();
    // A job that waits to build again, or at a test's hold, ends its wait at once.
    registry().changed.notify_all();
    return std::move(job.thread);
}

} // namespace

namespace {

// Starts a job for the file (under the registry's lock); returns the thread of the one that
// ended before, to be joined outside it.
std::thread startJob(Registry& r, const QString& path, FileUpkeep& file, std::shared_ptr<Job>& job) {
    std::thread finished;
    if (file.job)
        finished = std::move(file.job->thread);
    // The job serves the file, so every open of it still open.
    job = std::make_shared<Job>();
    job->thread = std::thread([path, job, progress = file.progress] {
        QThread::currentThread()->setObjectName(QStringLiteral("index-upkeep"));
        run(path, job, progress);
    });
    file.job = job;
    // The program's end stops what still runs, before the rest of it goes.
    if (!r.endHooked && QCoreApplication::instance()) {
        r.endHooked = true;
        qAddPostRoutine(&IndexUpkeep::stopAll);
    }
    return finished;
}

} // namespace

void IndexUpkeep::again(const QString& path) {
    Registry& r = registry();
    std::thread finished;
    {
        const std::lock_guard g(r.lock);
        const auto it = r.files.find(BesideWork::fileKey(path));
        if (it == r.files.end() || it->second.owners.empty())
            return;
        if (it->second.job && !it->second.job->done) {
            it->second.job->again = true;
            return;
        }
        std::shared_ptr<Job> job;
        finished = startJob(r, path, it->second, job);
    }
    if (finished.joinable())
        finished.join();
}

QString IndexUpkeep::start(const QString& path, const void* owner, const IndexProgress& progress) {
    Registry& r = registry();
    const QString key = BesideWork::fileKey(path);
    std::thread finished;
    std::shared_ptr<Job> job;
    {
        const std::lock_guard g(r.lock);
        FileUpkeep& file = r.files[key];
        file.owners.insert(owner);
        if (file.job && !file.job->done)
            return key;
        file.progress = progress;
        finished = startJob(r, path, file, job);
    }
    if (finished.joinable())
        finished.join();
    std::unique_lock g(r.lock);
    if (holding(r))
        r.changed.wait_for(g, std::chrono::minutes(1), [&] { return job->begun || job->done; });
    return key;
}

void IndexUpkeep::stop(const QString& key, const void* owner) {
    Registry& r = registry();
    std::thread thread;
    {
        const std::lock_guard g(r.lock);
        const auto it = r.files.find(key);
        if (it == r.files.end())
            return;
        // Another open of the file still wants its indexes seen to.
        it->second.owners.erase(owner);
        if (!it->second.owners.empty())
            return;
        if (it->second.job)
            thread = stopLocked(*it->second.job);
        r.files.erase(it);
    }
    if (thread.joinable())
        thread.join();
}

namespace {

// The job of the file whose run is in the file now, if any.
std::shared_ptr<Job> jobInFile(Registry& r, const QString& path) {
    const auto it = r.files.find(BesideWork::fileKey(path));
    if (it == r.files.end() || !it->second.job || it->second.job->done || !it->second.job->inFile)
        return nullptr;
    return it->second.job;
}

} // namespace

bool IndexUpkeep::letIn(const QString& path, const QDeadlineTimer& until) {
    Registry& r = registry();
    std::unique_lock g(r.lock);
    const std::shared_ptr<Job> job = jobInFile(r, path);
    if (!job)
        return false;
    if (!job->halt.stopped()) {
        job->yielded = true;
        job->halt.stop();
        r.changed.notify_all();
    }
    // A close of the upkeep's connection while the program's own lock is in force would be
    // put off by the engine to that lock's end: the lock waits for the close instead.
    r.changed.wait_for(g, std::chrono::milliseconds(std::max<qint64>(until.remainingTime(), 0)),
                       [&] { return !job->inFile || job->done; });
    return true;
}

Status IndexUpkeep::inTheWay(const QString& path) {
    const QString what =
        path.isEmpty() ? QStringLiteral("Die Datenbank") : QStringLiteral("Die Datei \"%1\"").arg(path);
    return Status(
        ErrorCode::BeingPrepared,
        QStringLiteral("%1 wird gerade vorbereitet. Bitte versuchen Sie es in einem Augenblick erneut.")
            .arg(what));
}

void IndexUpkeep::stopAll() {
    Registry& r = registry();
    std::vector<std::thread> threads;
    {
        const std::lock_guard g(r.lock);
        for (auto& [key, file] : r.files)
            if (file.job)
                threads.push_back(stopLocked(*file.job));
        r.files.clear();
    }
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
}

bool IndexUpkeep::waitIdle() {
    Registry& r = registry();
    std::unique_lock g(r.lock);
    return r.changed.wait_for(g, std::chrono::minutes(1), [&] {
        for (const auto& [key, file] : r.files)
            if (file.job && !file.job->done)
                return false;
        return true;
    });
}

IndexUpkeep::Hold::Hold(Gives gives) {
    Registry& r = registry();
    const std::lock_guard g(r.lock);
    r.hold = new HoldState;
    r.hold->givesWay = gives == Gives::Way;
}

IndexUpkeep::Hold::~Hold() {
    Registry& r = registry();
    const std::lock_guard g(r.lock);
    delete r.hold;
    r.hold = nullptr;
    r.changed.notify_all();
}

void IndexUpkeep::Hold::release() {
    Registry& r = registry();
    const std::lock_guard g(r.lock);
    if (r.hold)
        r.hold->released = true;
    r.changed.notify_all();
}

bool IndexUpkeep::Hold::waitUntilHeld() {
    Registry& r = registry();
    std::unique_lock g(r.lock);
    return r.changed.wait_for(g, std::chrono::minutes(1), [&] { return r.hold && r.hold->heldNow > 0; });
}

int IndexUpkeep::Hold::runs() {
    Registry& r = registry();
    const std::lock_guard g(r.lock);
    return r.hold ? r.hold->runs : 0;
}

} // namespace plat::db
