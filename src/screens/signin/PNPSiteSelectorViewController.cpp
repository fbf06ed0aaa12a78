/*
 * Lists the sites as selector rows, keeps the checked row and makes a chosen row the current site.
 * The checked row starts from pinloom's target site, and a choice updates pinloom and the stored
 * defaults before the check moves. A subclass decides whether the screen closes afterwards.
 */
#include "PNPSiteSelectorViewController.h"

#include "PNPScreenContext.h"
#include "PNPSiteTable.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"

PNPSiteSelectorViewController::PNPSiteSelectorViewController(QObject *parent)
    : PNPViewController(parent)
{
    setTitle(QStringLiteral("Site"));
    const int current = pinloom()->targetSite();
    // A target site outside 0..rowCount-1, such as 5 or -1, leaves no row checked (-1).
    m_checkedRow = current >= 0 && current < rowCount ? current : -1;
}

QStringList PNPSiteSelectorViewController::rows() const
{
    QStringList texts;
    const PNPUserDefaults *defaults = PNPScreenContext::shared().userDefaults;
    // Each row's text is the selector text of the site that PNPSiteTable fills for that index from
    // the shared defaults.
    for (int row = 0; row < rowCount; ++row) {
        PNPSite site;
        PNPSiteTable::site(row, *defaults, &site);
        texts.append(site.selectorText);
    }
    return texts;
}

void PNPSiteSelectorViewController::setCheckedRow(int row)
{
    m_checkedRow = row;
    emit checkedRowChanged();
}

void PNPSiteSelectorViewController::selectRow(int row)
{
    // Rows outside 0..2 are ignored, so nothing is switched or stored.
    if (row < 0 || row >= rowCount)
        return;
    // The check is cleared while the site switches and is stored, then set to the new row, so
    // observers always see two changes per choice.
    setCheckedRow(-1);
    pinloom()->setTargetSite(row);
    PNPUserDefaults *defaults = PNPScreenContext::shared().userDefaults;
    defaults->setValue(PNPUserDefaults::targetSiteKey, row);
    // The value is synchronized at once so the next start reads the new site.
    defaults->synchronize();
    setCheckedRow(row);
    if (dismissesAfterChoosing())
        dismissViewControllerAnimated(true);
}
