/*
 * Checks how NumberRule::read turns text into an int, one row of text and expected value at a
 * time. The reading is lenient: leading blanks are skipped, digits count up to the first character
 * that is not one, and a leading dollar sign makes them hexadecimal. Values beyond the int range
 * stop at its limits, and text without a number gives 0.
 */
#include "numberrule.h"

#include <QTest>

class TestNumberRule : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

void TestNumberRule::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("digits") << "14" << 14;
    QTest::newRow("trailing letters") << "14pt" << 14;
    QTest::newRow("leading blanks") << "   14pt" << 14;
    QTest::newRow("fraction dropped") << "1.5" << 1;
    // One times 16 plus 10 is 26.
    QTest::newRow("hex") << "$1A" << 26;
    QTest::newRow("hex lower case") << "$ff" << 255;
    QTest::newRow("hex stops at g") << "$1g" << 1;
    QTest::newRow("hex without digits") << "$" << 0;
    QTest::newRow("decimal ignores hex letters") << "1A" << 1;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("minus to the end") << "-3" << -3;
    // The minus counts only when the digits run to the end of the text, so a trailing letter or
    // blank turns -3 into 3.
    QTest::newRow("minus with trailing text") << "-3x" << 3;
    QTest::newRow("minus with trailing blank") << "-3 " << 3;
    QTest::newRow("minus alone") << "-" << 0;
    QTest::newRow("plus") << "+12" << 12;
    QTest::newRow("blank after sign") << "- 3" << 0;
    QTest::newRow("two signs") << "+-3" << 0;
    QTest::newRow("sign then dollar") << "-$1A" << 0;
    QTest::newRow("inner blank ends the number") << "1 2" << 1;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("non-ASCII digits are not digits") << QString::fromUtf8("\u0663") << 0;
    QTest::newRow("largest int") << "2147483647" << 2147483647;
    QTest::newRow("too large stops at the limit") << "99999999999" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    QTest::newRow("smallest int") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("too small stops at the limit") << "-99999999999" << int(-2147483647 - 1);
    QTest::newRow("large hex stops at the limit") << "$FFFFFFFFFF" << 2147483647;
}

void TestNumberRule::read()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(NumberRule::read(text), expected);
}

QTEST_APPLESS_MAIN(TestNumberRule)
#include "tst_numberrule.moc"
