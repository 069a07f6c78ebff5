// A small stand-in for libFuzzer where it is not available: runs every file of the given
// corpus folders through the target, then mutations of them (bit flips, inserted and
// removed bytes, pieces of other inputs, tokens of the readers' syntax) until the time is
// up. Same command line as libFuzzer for what we use:
//   fuzz_x -max_total_time=30 -seed=1 corpus/x
// Crashes and sanitizer reports end the run with a failure; the input that caused them is
// written to crash-<target>.bin in the working folder first.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> current; // written out when a sanitizer stops the run
std::string crashFile = "crash-input.bin";
size_t maxLength = 65536; // -max_len, as libFuzzer names it

void saveCurrent() {
    std::ofstream out(crashFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(current.data()), std::streamsize(current.size()));
}

extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));

void run(const std::vector<uint8_t>& input) {
    current = input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

const char* const kTokens[] = {
    "[",         "]",      "\"",     "'",       "*",        "?",      "#",        " AND ",     " OR ",
    " NOT ",     " LIKE ", "=",      "<>",      "<=",       "(",      ")",        ",",         "\r\n",
    "\\",        "{",      "}",      "\\'e4",   "\\u8364?", "\\par ", "{\\rtf1 ", "\\fonttbl", "\\colortbl;",
    "[Section]", "Key=",   "#TRUE#", "#FALSE#", "\x00",     "\xff",   "MID(",     "LEFT(",     "IS NULL"};

std::vector<uint8_t> mutate(std::vector<uint8_t> in, const std::vector<std::vector<uint8_t>>& pool,
                            std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 6) {
        case 0:
            if (!in.empty())
                in[pick(in.size())] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1:
            in.insert(in.begin() + std::ptrdiff_t(pick(in.size() + 1)), uint8_t(rng()));
            break;
        case 2:
            if (!in.empty()) {
                const size_t at = pick(in.size());
                const size_t n = 1 + pick(std::min<size_t>(in.size() - at, 16));
                in.erase(in.begin() + std::ptrdiff_t(at), in.begin() + std::ptrdiff_t(at + n));
            }
            break;
        case 3: {
            const char* t = kTokens[pick(std::size(kTokens))];
            const size_t len = std::strlen(t) ? std::strlen(t) : 1;
            in.insert(in.begin() + std::ptrdiff_t(pick(in.size() + 1)), t, t + len);
            break;
        }
        case 4:
            if (!pool.empty()) {
                const auto& other = pool[pick(pool.size())];
                if (!other.empty()) {
                    const size_t from = pick(other.size());
                    const size_t n = 1 + pick(std::min<size_t>(other.size() - from, 64));
                    in.insert(in.begin() + std::ptrdiff_t(pick(in.size() + 1)),
                              other.begin() + std::ptrdiff_t(from), other.begin() + std::ptrdiff_t(from + n));
                }
            }
            break;
        default:
            if (!in.empty()) // a repeated piece: deep nesting, long runs
                for (int r = 0, n = int(rng() % 64); r < n && in.size() < maxLength; ++r)
                    in.push_back(in[pick(in.size())]);
        }
    }
    if (in.size() > maxLength)
        in.resize(maxLength);
    return in;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    unsigned seed = 1;
    long runs = -1;
    std::vector<std::vector<uint8_t>> pool;
    const std::string self = std::filesystem::path(argv[0]).filename().string();
    crashFile = "crash-" + self + ".bin";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-max_total_time=", 0) == 0)
            seconds = std::atof(a.c_str() + 16);
        else if (a.rfind("-seed=", 0) == 0)
            seed = unsigned(std::strtoul(a.c_str() + 6, nullptr, 10));
        else if (a.rfind("-max_len=", 0) == 0)
            maxLength = size_t(std::strtoul(a.c_str() + 9, nullptr, 10));
        else if (a.rfind("-runs=", 0) == 0)
            runs = std::atol(a.c_str() + 6);
        else if (a.rfind("-", 0) == 0)
            continue; // other libFuzzer flags mean nothing here
        else if (std::filesystem::is_directory(a))
            for (const auto& e : std::filesystem::recursive_directory_iterator(a)) {
                if (!e.is_regular_file())
                    continue;
                std::ifstream f(e.path(), std::ios::binary);
                pool.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
            }
        else if (std::filesystem::is_regular_file(a)) {
            // A single input: reproduce a crash.
            std::ifstream f(a, std::ios::binary);
            run(std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
            return 0;
        }
    }
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(saveCurrent);

    for (const auto& input : pool)
        run(input);
    run({});
    std::mt19937 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long done = 0;
    while ((runs < 0 || done < runs) && std::chrono::steady_clock::now() < end) {
        const auto base = pool.empty() ? std::vector<uint8_t>() : pool[rng() % pool.size()];
        auto input = mutate(base, pool, rng);
        run(input);
        // Inputs that passed join the pool now and then, so mutations build on mutations.
        if (pool.size() < 4096 && rng() % 16 == 0)
            pool.push_back(std::move(input));
        ++done;
    }
    std::cout << self << ": " << pool.size() << " seeds, " << done << " mutated inputs, no fault\n";
    return 0;
}
