#pragma once

#include "PNPViewController.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Chooses the site the client talks to: one row per site ("Production site", "Staging site", "Custom
// site"), the current one checked. Choosing a row makes it the service context's site and stores it for
// the next start; the phone's form then closes itself.
class PNPSiteSelectorViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QStringList rows READ rows CONSTANT)
    Q_PROPERTY(int checkedRow READ checkedRow NOTIFY checkedRowChanged)
public:
    static constexpr int rowCount = 3;
    // The hidden gesture that opens it on the sign-in roots: this many taps on the logo.
    static constexpr int secretGestureTapCount = 3;

    explicit PNPSiteSelectorViewController(QObject *parent = nullptr);

    QStringList rows() const;
    // The current site's row; -1 while none is checked.
    int checkedRow() const { return m_checkedRow; }

    Q_INVOKABLE void selectRow(int row);

signals:
    void checkedRowChanged();

protected:
    virtual bool dismissesAfterChoosing() const { return true; }

private:
    void setCheckedRow(int row);

    int m_checkedRow = -1;
};
