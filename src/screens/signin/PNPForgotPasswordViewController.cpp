/*
 * A site page screen titled for password recovery that loads whatever forgot-password address the
 * shared service gives it.
 */
#include "PNPForgotPasswordViewController.h"

#include "PNPinloom.h"

PNPForgotPasswordViewController::PNPForgotPasswordViewController(QObject *parent)
    : PNPSitePageViewController(parent)
{
    setTitle(QStringLiteral("Forgot Password"));
}

QUrl PNPForgotPasswordViewController::pageUrl() const
{
    return QUrl(pinloom()->urlForForgotPassword());
}
