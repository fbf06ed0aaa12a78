#pragma once

#include <QByteArrayView>
#include <QString>

// Properties that must hold for any response body, shared by the libFuzzer target and the corpus replay
// test. An empty answer means all is well, otherwise it says what went wrong.
//
// The body is parsed (a parsed document writes back to JSON that parses to the same values) and mapped with
// the board, card, action and one more mapping, and onto a card, into a store that also holds an object the
// body never names: a failed mapping leaves no change behind, a successful one is saved, every mapped object
// is the one its identifier finds, and the other object is untouched.
QString mappingProblem(QByteArrayView input);

// Closes the store the checks map into and removes its files.
void endMappingFuzzing();
