#pragma once

#include "PNPChecklistsViewController.h"
#include "PNPKeyboardFollower.h"
#include "PNPStoreReference.h"

#include <optional>

// The checklists screen on the phone, pushed by the card screen: rows span the full width, menus are
// action sheets, and the list makes room for the keyboard and keeps the edited field above it.
class PNPChecklistsPhoneViewController : public PNPChecklistsViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    PNPChecklistsPhoneViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    qreal horizontalPadding() const override { return 0; }
    qreal progressRightPadding() const override { return 14; }
    void shouldScrollToOffset(qreal offset) override;
    void scrollToFirstResponderAnimated(bool animated) override;
    void didTapChecklistMenuButton(PNPChecklistHeaderView *header, const QRectF &anchor) override;
    void didTapCheckItemMenuButton(PNPCheckItemView *itemView, const QRectF &anchor) override;

    // The object whose menu is open (at most one of them).
    PNPChecklist *currentChecklist() const { return m_currentChecklist; }
    PNPChecklistItem *currentCheckItem() const { return m_currentCheckItem; }
    // The part of the list the keyboard covers.
    qreal keyboardHeight() const { return m_keyboard.height(); }
    qreal bottomInset() const override { return m_keyboard.height(); }

    // The offset that puts a field's centre in the middle of the height the keyboard leaves, never above
    // minus the top inset; none when the field does not fit that height.
    static std::optional<qreal> offsetToShowField(
        const QRectF &field, qreal listHeight, qreal keyboardHeight, qreal topInset);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    QString viewName() const override { return QStringLiteral("PNPChecklistsViewController"); }

private:
    void keyboardChanged();
    void menuClosed();

    PNPStoreReference<PNPChecklist> m_currentChecklist;
    PNPStoreReference<PNPChecklistItem> m_currentCheckItem;
    PNPKeyboardFollower m_keyboard { this, [this] { keyboardChanged(); } };
};
