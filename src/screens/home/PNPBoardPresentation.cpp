#include "PNPBoardPresentation.h"

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"

#include <algorithm>

namespace PNPBoardPresentation {

QString unusualVisibility(const PNPBoard *board)
{
    const PNPPermissionLevel visibility = board->visibilityPermissionLevel();
    const PNPPermissionLevel usual
        = board->organization() ? PNPBoard::visibilityOrg() : PNPBoard::visibilityPrivate();
    if (visibility == usual)
        return {};
    switch (visibility) {
    case PNPPermissionLevelPublic:
        return QStringLiteral("public");
    case PNPPermissionLevelOrg:
        return QStringLiteral("org");
    default:
        return QStringLiteral("private");
    }
}

QString foldedForSearch(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded.toCaseFolded();
}

bool nameContains(const PNPBoard *board, const QString &search)
{
    return foldedForSearch(board->name()).contains(foldedForSearch(search));
}

QList<double> thumbnailColumns(const PNPBoard *board)
{
    if (!board->isCachedLocally())
        return { 0.2, 0.5, 0.8 };
    QList<double> columns;
    const QList<PNPList *> lists = board->openLists();
    for (qsizetype j = 0; j < std::min<qsizetype>(lists.size(), 4); ++j) {
        double weight = 0.5;
        for (const PNPCard *card : lists.at(j)->openCards()) {
            weight += 1;
            if (card->coverAttachment())
                weight += 2;
            if (!card->members().isEmpty())
                weight += 0.5;
            if (card->hasBadges())
                weight += 0.2;
            if (!card->allLabels().isEmpty())
                weight += 0.1;
            weight += 0.3 * double(card->name().size() / 40);
        }
        columns.append(std::clamp(weight / 10, 0.1, 1.0));
    }
    return columns;
}

} // namespace PNPBoardPresentation
