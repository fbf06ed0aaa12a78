/*
 * A site page titled Terms of Service, whose address is the terms-of-service URL pinloom gives.
 */
#include "PNPTermsOfServiceViewController.h"

#include "PNPinloom.h"

PNPTermsOfServiceViewController::PNPTermsOfServiceViewController(QObject *parent)
    : PNPSitePageViewController(parent)
{
    setTitle(QStringLiteral("Terms of Service"));
}

QUrl PNPTermsOfServiceViewController::pageUrl() const
{
    return QUrl(pinloom()->urlForTermsOfService());
}
