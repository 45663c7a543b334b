#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What the web page screen shows for the arguments its creator set.
struct WebPageContent
{
    enum class Kind { Nothing, Html, Address };
    Kind kind = Kind::Nothing;
    QString html;
    QUrl url; // the address to load, or the HTML's base address (web addresses only)

    // The first argument names the page or the HTML's base; a name ending in ".html" without any
    // folder names a packaged local page. Only web addresses and packaged pages load.
    static WebPageContent resolve(const QStringList &params, const QString &htmlString);
};
