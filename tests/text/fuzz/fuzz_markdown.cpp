// libFuzzer target: Markdown of any bytes renders to safe, well-nested HTML.
#include "TextFuzzChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString problem = markdownProblem(QByteArrayView(data, qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "markdown: %s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
