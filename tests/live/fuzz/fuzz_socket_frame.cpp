// libFuzzer target: any frame is parsed and received without a crash or an impossible state.
#include "SocketFrameFuzzChecks.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_socket_frame";
    static char *argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    const QString problem = socketFrameProblem(QByteArrayView(data, qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "socket frame: %s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
