#include "platform/db/IndexUpkeep.h"

#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/db/OrderIndex.h"

#include <QCoreApplication>
#include <QFileInfo>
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

// How long a build the program's own write took the file from waits before it begins again.
constexpr int kAgainAfterOwnWriteMs = 2000;

struct Job {
    std::thread thread;
    std::atomic<bool> stopped = false; // for good
    BesideStop halt;                   // this run: every wait and statement ends at once
    bool yielded = false;              // halted for the program's own write: run again later
    bool done = false;
    std::set<const void*> owners; // the opens of the file it serves
};

// Never destroyed: a job may still end while the program ends.
struct Registry {
    std::mutex lock;
    std::condition_variable ended;
    std::map<QString, std::shared_ptr<Job>> jobs; // by the file's full name
    bool endHooked = false;
};

Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

QString keyOf(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void runOnce(const QString& path, const std::shared_ptr<Job>& job, const IndexProgress& progress) {
    // Out of the write guard, which only the program's own connections answer to on the
    // window thread; a stop ends every wait and statement at once.
    auto c = Connection::openAside(path, LockWait::Beside, job->halt);
    if (!c || job->halt.stopped())
        return;
    // A build keeps its pages to itself until its commit, so that others read the file
    // meanwhile instead of waiting for the whole build.
    c.value()->exec(QStringLiteral("PRAGMA cache_size=-262144"));
    if (TextIndex::ensure(*c.value(), progress) && !job->halt.stopped())
        OrderIndex::ensure(*c.value());
    c.value()->close();
}

void run(const QString& path, const std::shared_ptr<Job>& job, const IndexProgress& progress) {
    Registry& r = registry();
    for (;;) {
        runOnce(path, job, progress);
        std::unique_lock g(r.lock);
        if (job->stopped || !job->yielded)
            break;
        // The program's own write went first: the build begins again once it had its turn.
        job->yielded = false;
        if (r.ended.wait_for(g, std::chrono::milliseconds(kAgainAfterOwnWriteMs),
                             [&] { return job->stopped.load(); }))
            break;
        job->halt.reset();
    }
    const std::lock_guard g(r.lock);
    job->done = true;
    r.ended.notify_all();
}

// Stops the job and takes its thread, to be joined outside the registry's lock.
std::thread stopLocked(Job& job) {
    job.stopped = true;
    job.halt.stop();
    // A job that waits to build again ends its wait at once.
    registry().ended.notify_all();
    return std::move(job.thread);
}

} // namespace

void IndexUpkeep::start(const QString& path, const void* owner, const IndexProgress& progress) {
    Registry& r = registry();
    std::thread finished;
    {
        const std::lock_guard g(r.lock);
        const QString key = keyOf(path);
        if (auto it = r.jobs.find(key); it != r.jobs.end()) {
            if (!it->second->done) {
                it->second->owners.insert(owner);
                return;
            }
            finished = std::move(it->second->thread);
            r.jobs.erase(it);
        }
        auto job = std::make_shared<Job>();
        job->owners.insert(owner);
        job->thread = std::thread([path, job, progress] {
            QThread::currentThread()->setObjectName(QStringLiteral("index-upkeep"));
            run(path, job, progress);
        });
        r.jobs.emplace(key, job);
        // The program's end stops what still runs, before the rest of it goes.
        if (!r.endHooked && QCoreApplication::instance()) {
            r.endHooked = true;
            qAddPostRoutine(&IndexUpkeep::stopAll);
        }
    }
    if (finished.joinable())
        finished.join();
}

void IndexUpkeep::stop(const QString& path, const void* owner) {
    Registry& r = registry();
    std::thread thread;
    {
        const std::lock_guard g(r.lock);
        const auto it = r.jobs.find(keyOf(path));
        if (it == r.jobs.end())
            return;
        // Another open of the file still wants its indexes seen to.
        it->second->owners.erase(owner);
        if (!it->second->owners.empty() && !it->second->done)
            return;
        thread = stopLocked(*it->second);
        r.jobs.erase(it);
    }
    if (thread.joinable())
        thread.join();
}

void IndexUpkeep::letIn(const QString& path) {
    Registry& r = registry();
    const std::lock_guard g(r.lock);
    const auto it = r.jobs.find(keyOf(path));
    if (it == r.jobs.end() || it->second->done || it->second->halt.stopped())
        return;
    Job& job = *it->second;
    job.yielded = true;
    job.halt.stop();
}

void IndexUpkeep::stopAll() {
    Registry& r = registry();
    std::vector<std::thread> threads;
    {
        const std::lock_guard g(r.lock);
        for (auto& [key, job] : r.jobs)
            threads.push_back(stopLocked(*job));
        r.jobs.clear();
    }
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
}

bool IndexUpkeep::waitIdle() {
    Registry& r = registry();
    std::unique_lock g(r.lock);
    return r.ended.wait_for(g, std::chrono::minutes(1), [&] {
        for (const auto& [key, job] : r.jobs)
            if (!job->done)
                return false;
        return true;
    });
}

} // namespace plat::db
