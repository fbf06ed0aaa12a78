#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QImage>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPMediaPicker.h")

Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPAvatarSelectViewController;
class PNPMediaPicker;
class PNPMember;
class PNPNotifyingMemberImageView;

class PNPAvatarSelectViewControllerDelegate {
public:
    virtual ~PNPAvatarSelectViewControllerDelegate() = default;
    virtual void avatarSelectViewControllerDidChangeAvatar(PNPAvatarSelectViewController *screen) = 0;
};

// "Set Profile Picture": the member's picture from a new photo or from his library, sent as JPEG, or back
// to his initials. From the first action the screen is busy (buttons off, spinner) until the new picture
// has arrived — then it shows the success mark and tells the delegate 0.75 s later, once — or until the
// request failed, which brings the buttons back with an alert. The phone and tablet forms choose from the
// library in their own way.
class PNPAvatarSelectViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPNotifyingMemberImageView *memberImage READ memberImageView CONSTANT)
    Q_PROPERTY(PNPMediaPicker *mediaPicker READ mediaPicker CONSTANT)
    Q_PROPERTY(bool statusViewShown READ isStatusViewShown NOTIFY statusChanged)
    Q_PROPERTY(bool activityIndicatorAnimating READ isActivityIndicatorAnimating NOTIFY statusChanged)
    Q_PROPERTY(bool successImageShown READ isSuccessImageShown NOTIFY statusChanged)
    Q_PROPERTY(bool buttonsEnabled READ areButtonsEnabled NOTIFY statusChanged)
public:
    // From the success mark to telling the delegate.
    static constexpr int finishDelayMs = 750;

    explicit PNPAvatarSelectViewController(PNPMember *member, QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    PNPNotifyingMemberImageView *memberImageView() const { return m_memberImageView; }
    bool isStatusViewShown() const { return m_statusViewShown; }
    bool isActivityIndicatorAnimating() const { return m_activityIndicatorAnimating; }
    bool isSuccessImageShown() const { return m_successImageShown; }
    bool areButtonsEnabled() const { return m_buttonsEnabled; }
    bool isReloadingImage() const { return m_reloadingImage; }
    // A tap outside the screen's sheet may close it only while nothing is being changed.
    bool tapToDismissEnabled() const { return !m_reloadingImage; }

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    Q_INVOKABLE void didTapUseNewPhoto();
    // The library: in a popover at the button (tablet) or full screen (phone); `x`, `y` is the button's
    // centre in the window.
    Q_INVOKABLE virtual void didTapChooseFromLibrary(qreal x, qreal y) = 0;
    Q_INVOKABLE void didTapUseInitials();

    // The picker's answer: sends the picture (the picker closes at once).
    void didPickImage(const QImage &image);
    void handleError(const PNPError &error, PNPRequest *request) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

signals:
    void statusChanged();

protected:
    PNPMediaPicker *mediaPicker() const;
    // Opens the library when the device has one, else says it has none.
    void pickFromLibrary();
    virtual void dismissImagePicker() = 0;

private:
    void startActivity();
    void getReadyToFinish();
    void setStatus(bool statusViewShown, bool animating, bool successShown, bool buttonsEnabled);

    PNPStoreReference<PNPMember> m_member;
    PNPNotifyingMemberImageView *m_memberImageView;
    bool m_statusViewShown = false;
    bool m_activityIndicatorAnimating = false;
    bool m_successImageShown = false;
    bool m_buttonsEnabled = true;
    bool m_reloadingImage = false;
    bool m_awaitingUploadedPicture = false;
    PNPWeakDelegate<PNPAvatarSelectViewControllerDelegate> m_delegate;
};
