#pragma once

#include <QByteArray>

// A large board as the service sends it: 50 lists of 100 cards with labels, badges, members and attachments
// with previews (about 5 MB), and 10,000 actions of that board. A later revision changes names, positions,
// counts and texts of the same objects, so that mapping it into a store holding the first one updates them.
struct BoardFixture {
    static constexpr int listCount = 50;
    static constexpr int cardsPerList = 100;
    static constexpr int memberCount = 20;
    static constexpr int actionCount = 10000;

    explicit BoardFixture(int revision);

    QByteArray board; // GET of a board with everything
    QByteArray actions; // a page of the board's activity
};
