/*
 * Changes the member's picture through three actions and drives the screen's busy, success and
 * error states. Each action that sends a request first enters the busy state, then calls the
 * service. An upload sets a flag and reloads the picture view; that view's reload signal then
 * finishes the screen. Using initials finishes right after its request succeeds. Finishing shows
 * the success mark and tells the delegate after finishDelayMs. A failure clears both flags and
 * brings the buttons back, except for a revoked token, which goes to the base class.
 */
#include "PNPAvatarSelectViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPError.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPMediaPicker.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPinloom.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {
// Title of every alert this screen shows.
const QString sorry = u"Sorry"_s;
}

PNPAvatarSelectViewController::PNPAvatarSelectViewController(PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_member(member)
    , m_memberImageView(new PNPNotifyingMemberImageView(this))
{
    setTitle(u"Set Profile Picture"_s);
    m_memberImageView->setCornerRadius(8);
    m_memberImageView->setFontSize(48);
    // Only the picture asked for after an upload counts, not the old one still arriving.
    connect(m_memberImageView, &PNPNotifyingMemberImageView::didReloadImage, this, [this] {
        // std::exchange reads and clears the flag in one step. Only the first reload after an
        // upload finishes the screen; later reloads, such as from viewWillAppear, do nothing.
        if (std::exchange(m_awaitingUploadedPicture, false))
            getReadyToFinish();
    });
}

PNPMediaPicker *PNPAvatarSelectViewController::mediaPicker() const
{
    // Comes from the shared context and may be null, so every caller checks it.
    return PNPScreenContext::shared().mediaPicker;
}

void PNPAvatarSelectViewController::viewDidLoad()
{
    // Refuses to load without a member, before the base class's viewDidLoad runs.
    if (!m_member)
        throw PNPInternalInconsistencyException(u"self.member"_s);
    PNPViewController::viewDidLoad();
}

void PNPAvatarSelectViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // Each appearance binds the view to the member again and reloads the current picture.
    m_memberImageView->setMember(m_member);
    m_memberImageView->reload();
}

void PNPAvatarSelectViewController::setStatus(
    bool statusViewShown, bool animating, bool successShown, bool buttonsEnabled)
{
    // The four flags change together, and one statusChanged signal covers all four properties.
    m_statusViewShown = statusViewShown;
    m_activityIndicatorAnimating = animating;
    m_successImageShown = successShown;
    m_buttonsEnabled = buttonsEnabled;
    emit statusChanged();
}

void PNPAvatarSelectViewController::startActivity()
{
    // Marks a change in flight: it blocks didTapUseInitials and tap-to-dismiss, and lets
    // getReadyToFinish run once.
    m_reloadingImage = true;
    // Busy: status view and spinner on, no success mark, buttons off.
    setStatus(true, true, false, false);
}

// ---- The three actions ----

void PNPAvatarSelectViewController::didTapUseNewPhoto()
{
    PNPMediaPicker *picker = mediaPicker();
    // No picker at all is reported the same way as having no camera.
    if (!picker || !picker->hasCamera()) {
        PNPScreenContext::shared().alerts->showAlert(
            sorry, u"We cannot add a new picture. You do not have a camera on this device."_s);
        return;
    }
    picker->takeWithCamera(true, true, this, [this](const QImage &image) { didPickImage(image); }, {});
}

void PNPAvatarSelectViewController::pickFromLibrary()
{
    PNPMediaPicker *picker = mediaPicker();
    if (!picker || !picker->hasLibrary()) {
        PNPScreenContext::shared().alerts->showAlert(sorry,
            u"We cannot choose a picture from your library. You do not have a photo library on this device."_s);
        return;
    }
    picker->pickFromLibrary(this, [this](const QImage &image) { didPickImage(image); }, {});
}

void PNPAvatarSelectViewController::didTapUseInitials()
{
    // Ignored while a change is in flight, so a second tap sends no second request.
    if (!m_member || m_reloadingImage)
        return;
    // Already on initials: nothing to send, so the delegate is told at once, with no busy state
    // and no delay.
    if (!m_member->hasAvatar()) {
        if (m_delegate)
            m_delegate->avatarSelectViewControllerDidChangeAvatar(this);
        return;
    }
    startActivity();
    pinloom()->useInitialsForAvatarForMember(
        m_member, this,
        [this](PNPMember *) {
            // No awaiting flag here, so this reload does not trigger the constructor's handler;
            // getReadyToFinish is called directly instead.
            m_memberImageView->reload();
            getReadyToFinish();
        },
        handleErrorBlock());
}

void PNPAvatarSelectViewController::didPickImage(const QImage &image)
{
    // Without a member nothing is sent and the busy state is not entered.
    if (!m_member)
        return;
    startActivity();
    const QByteArray jpeg = PNPMediaPicker::jpegData(image);
    // The picker closes before the upload starts, whether or not there is data to send.
    dismissImagePicker();
    if (jpeg.isEmpty()) {
        // Nothing to send: the same report as a refused upload.
        handleError(PNPError(), nullptr);
        return;
    }
    pinloom()->updateAvatarForMember(
        m_member, jpeg, u"image/jpeg"_s, this,
        [this](PNPMember *) {
            // Set before the reload, so the view's didReloadImage finishes the screen only once
            // the new picture has loaded.
            m_awaitingUploadedPicture = true;
            m_memberImageView->reload();
        },
        handleErrorBlock());
}

// ---- Finishing ----

void PNPAvatarSelectViewController::getReadyToFinish()
{
    // Clearing the flag makes this run once per change, however often the picture reports.
    if (!m_reloadingImage)
        return;
    m_reloadingImage = false;
    // Success: spinner off, success mark on, buttons still off.
    setStatus(true, false, true, false);
    // The QPointer guards the delayed call: if the screen is destroyed within finishDelayMs, the
    // delegate is not told.
    QPointer<PNPAvatarSelectViewController> self(this);
    PNPScreenContext::shared().clock->scheduleOnce(finishDelayMs, this, [self] {
        if (self && self->m_delegate)
            self->m_delegate->avatarSelectViewControllerDidChangeAvatar(self);
    });
}

void PNPAvatarSelectViewController::handleError(const PNPError &error, PNPRequest *request)
{
    // A revoked token still signs the member out, as everywhere.
    if (isRevokedToken(error, request)) {
        // The busy state is left as it is here; the base class deals with the revoked token.
        PNPViewController::handleError(error, request);
        return;
    }
    qCWarning(lcScreens) << "The profile picture could not be set";
    // Both flags reset, so a retry starts fresh and a late picture reload cannot finish the
    // screen.
    m_reloadingImage = false;
    m_awaitingUploadedPicture = false;
    // Status view hidden, buttons enabled again.
    setStatus(false, false, false, true);
    // The message depends on whether the device is offline.
    PNPScreenContext::shared().alerts->showAlert(sorry,
        offline()
            ? u"We cannot set your profile picture, because your iPad is not connected to the Internet."_s
            : u"We were unable to set your profile picture. Pinora might be down for maintenance. Please try again in a few minutes."_s);
}
