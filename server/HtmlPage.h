#pragma once

#include <QString>

// The service's web pages: one layout with a viewport meta element (the client's page
// script needs it on every page) and escaping of every text put into them.
namespace HtmlPage {

QString escape(const QString &text);
QString render(const QString &title, const QString &body);

} // namespace HtmlPage
