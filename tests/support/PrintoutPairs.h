#pragma once

#include "tests/support/PdfFile.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace suite::test {

// Printouts in both orders: every ordered pair of two different jobs.
template <typename Job, size_t N> std::vector<std::pair<Job, Job>> everyOrderedPair(const Job (&jobs)[N]) {
    std::vector<std::pair<Job, Job>> out;
    for (Job a : jobs)
        for (Job b : jobs)
            if (a != b)
                out.emplace_back(a, b);
    return out;
}

// The test name of a pair: "first_then_second", the names without blanks.
inline std::string pairName(const char* first, const char* second) {
    return QStringLiteral("%1_then_%2")
        .arg(QLatin1String(first), QLatin1String(second))
        .remove(QLatin1Char(' '))
        .toStdString();
}

// `second` printed on a printer that has printed nothing, then `first`, then `second`
// again: the second printout of `second` reads back as its first. print(job) prints and
// returns the pages it wrote.
template <typename Job, typename Print> void expectSameAfter(Job first, Job second, Print print) {
    const std::vector<PdfPage> alone = print(second);
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(alone.front().texts.empty() && alone.front().pictures.empty());
    print(first);
    expectSamePages(print(second), alone);
}

} // namespace suite::test
