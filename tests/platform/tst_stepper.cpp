/*
 * Tests Stepper. Clicks on the increment and decrement areas move the value by the step within the
 * minimum and maximum, emitting valueChanged only when the value actually changes. Setting the
 * value from code clamps it without emitting, and setScale scales the size hint.
 */
#include "TestEnvironment.h"
#include "platform/ui/Stepper.h"

#include <QSignalSpy>

using namespace platform;

class StepperTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tapsStepWithinTheRange()
    {
        Stepper stepper;
        stepper.setMinimum(1);
        stepper.setMaximum(3);
        stepper.setStepValue(1);
        stepper.setValue(2);
        stepper.resize(stepper.sizeHint());
        stepper.show();
        QSignalSpy changes(&stepper, &Stepper::valueChanged);

        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.incrementRect().center());
        // The first click raises 2 to 3; this second one is already at the maximum and changes
        // nothing.
        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.incrementRect().center());
        QCOMPARE(stepper.value(), 3.0);
        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.decrementRect().center());
        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.decrementRect().center());
        // Three clicks go from 3 to 2, then to 1, and the third is already at the minimum.
        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.decrementRect().center());
        QCOMPARE(stepper.value(), 1.0);
        // Taps past either end change nothing and say nothing.
        QCOMPARE(changes.size(), 3);
        // Three signals in all: 3, then 2, then 1.
        QCOMPARE(changes.at(0).at(0).toDouble(), 3.0);
        QCOMPARE(changes.at(2).at(0).toDouble(), 1.0);

        // The program's own changes are kept in range and not announced.
        stepper.setValue(7);
        // 7 is clamped to the maximum of 3.
        QCOMPARE(stepper.value(), 3.0);
        QCOMPARE(changes.size(), 3);
    }

    void scaleSizesTheControl()
    {
        Stepper stepper;
        const QSize natural = stepper.sizeHint();
        stepper.setScale(0.8);
        // Each dimension is scaled and rounded on its own.
        QCOMPARE(stepper.sizeHint(), QSize(qRound(natural.width() * 0.8), qRound(natural.height() * 0.8)));
    }
};

APP_TEST_MAIN(StepperTest)
#include "tst_stepper.moc"
