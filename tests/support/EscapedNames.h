#pragma once

#include <QString>
#include <QTest>

// Names as services send them HTML-escaped, with the text each shows: the table every mapper of
// such names is checked against. Columns "escaped" and "shown".
inline void addEscapedNameRows()
{
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ampersand") << QStringLiteral("Food &amp; Drink") << QStringLiteral("Food & Drink");
    QTest::newRow("decimal apostrophe") << QStringLiteral("YouTube&#39;s API") << QStringLiteral("YouTube's API");
    QTest::newRow("typographic apostrophe")
        << QStringLiteral("Harbour&#8217;s best") << QStringLiteral("Harbour\u2019s best");
    QTest::newRow("named letters") << QStringLiteral("Ana &amp; Jos&eacute; O&#8217;Neil")
                                   << QStringLiteral("Ana & Jos\u00E9 O\u2019Neil");
    QTest::newRow("quotes") << QStringLiteral("The &quot;Gull&quot; mug") << QStringLiteral("The \"Gull\" mug");
    QTest::newRow("double-escaped, decoded once")
        << QStringLiteral("Fish &amp;amp; chips") << QStringLiteral("Fish &amp; chips");
}
