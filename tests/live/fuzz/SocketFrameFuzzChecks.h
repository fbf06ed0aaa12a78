#pragma once

#include <QByteArrayView>
#include <QString>

// What must hold for any frame the service (or anyone in between) sends, shared by the libFuzzer target
// and the corpus replay test: the frame parser and a socket fed the frame neither crash nor leave a
// state outside their enumerations. An empty answer means all is well, otherwise what went wrong.
QString socketFrameProblem(QByteArrayView input);
