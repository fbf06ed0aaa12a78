#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The rendered page of a card's description, as its hosting web view (PNPDescriptionPage.qml) sees it:
// the page to load (a new page only when its text changed), where its stylesheet resolves, which of the
// page's navigations the view lets through, and the page height the view measured after loading.
class PNPDescriptionPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(QUrl baseUrl READ baseUrl CONSTANT)
    Q_PROPERTY(qreal pageHeight READ pageHeight NOTIFY pageHeightChanged)
public:
    explicit PNPDescriptionPageHost(QObject *parent = nullptr);

    // The page for `description` with the body class given; `emptyHtml` stands in for an empty one.
    void showDescription(const QString &description, const QString &emptyHtml, QLatin1StringView bodyClass);

    QString html() const { return m_html; }
    QUrl baseUrl() const;
    // The page's body height after its last load; 0 before.
    qreal pageHeight() const { return m_pageHeight; }

    // ---- Reports of the view ----
    // Whether the page may load `url`. A tapped link opens outside the application instead; the request a
    // tappable page makes for a tap outside its links is announced (showDescriptionRequested) and not loaded.
    Q_INVOKABLE bool acceptsNavigation(const QUrl &url, bool isLinkTap);
    Q_INVOKABLE void didFinishLoad(qreal bodyHeight);

    void runJavaScript(const QString &script) { emit javaScriptRequested(script); }

signals:
    void htmlChanged();
    void pageHeightChanged();
    void showDescriptionRequested();
    void javaScriptRequested(const QString &script);

private:
    QString m_html;
    qreal m_pageHeight = 0;
};
