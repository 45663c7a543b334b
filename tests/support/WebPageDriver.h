#pragma once

#include "platform/web/WebView.h"

#include <QtTest/QtTest>

// Runs script in the view's page and waits for its result (invalid when it has none).
inline QVariant evaluate(platform::WebView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, view, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    [&] { QTRY_VERIFY(done); }();
    return result;
}

// Clicks the element with this id as the user would, with the mouse: the engine lets pages open
// mail and phone addresses only from the user's own clicks, not from a script's.
inline void clickElement(platform::WebView *view, const QString &id)
{
    const QVariantList box = evaluate(view, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                           ".getBoundingClientRect();return [r.left+5,r.top+5];})()")
                                                .arg(id))
                                 .toList();
    QCOMPARE(box.size(), 2);
    QTest::mouseClick(view->inputWidget(), Qt::LeftButton, {}, QPoint(box.at(0).toInt(), box.at(1).toInt()));
}
