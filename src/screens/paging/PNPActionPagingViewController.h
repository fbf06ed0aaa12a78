#pragma once

#include "PNPActionLinkRouter.h"
#include "PNPPagingViewController.h"

#include <QtQml/qqmlregistration.h>

// A paging screen whose history rows are actions, each shown as its sentence; links tapped in a sentence
// go through the link router: the application's own links reach `actionViewDelegate`, links to the
// service's web host are the delegate's to decide, every other one opens outside.
class PNPActionPagingViewController : public PNPPagingViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    explicit PNPActionPagingViewController(QObject *parent = nullptr);

    const PNPEntityDescription &submodelClass() const override;
    // The action of a history row; asking before the rows exist or outside them is a programming error.
    PNPAction *actionForRow(int row);

    const PNPActionViewDelegate &actionViewDelegate() const { return m_actionViewDelegate; }
    void setActionViewDelegate(const PNPActionViewDelegate &delegate) { m_actionViewDelegate = delegate; }

    // A link tapped in a row's sentence: true when it was opened outside the application.
    Q_INVOKABLE bool openLinkInSentence(const QUrl &url);

private:
    PNPActionViewDelegate m_actionViewDelegate;
};
