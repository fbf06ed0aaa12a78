// libFuzzer target: any response body is parsed and mapped without a crash, a leak of unsaved changes, a
// duplicate identity or a change to objects it does not name.
#include "MappingFuzzChecks.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // Most bodies are reported as mapping problems; keep the fuzzer's output readable.
    QLoggingCategory::setFilterRules(
        QStringLiteral("pinloom.crash.warning=false\npinloom.store.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString problem = mappingProblem(QByteArrayView(data, qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "mapping: %s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
