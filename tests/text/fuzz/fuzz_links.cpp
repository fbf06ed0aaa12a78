// libFuzzer target: any address is routed by the card-link rules and nothing else.
#include "TextFuzzChecks.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Failed fetches are logged on every other input; keep the fuzzer's output readable.
    QLoggingCategory::setFilterRules(QStringLiteral("pinloom.text.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString problem = linkProblem(QByteArrayView(data, qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "links: %s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
