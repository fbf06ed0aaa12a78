#pragma once

#include <QByteArrayView>
#include <QString>

// Properties that must hold for any input, shared by the libFuzzer targets and the corpus replay test.
// Each answers an empty string when all is well, otherwise what went wrong.

// The HTML fragment holds only the markup the renderer writes (no raw HTML, no unsafe address, no
// event attribute), properly nested and never deeper than the nesting cap.
QString htmlFragmentProblem(const QString &html);

// Renders the bytes as Markdown (as UTF-8 text and as raw bytes) and checks the fragments.
QString markdownProblem(QByteArrayView input);

// Offers the bytes as an address to the link handler and the action-link router, and checks that the
// handler takes exactly the card addresses, passes on well-formed parts, and shows a card only on a
// visible screen.
QString linkProblem(QByteArrayView input);
