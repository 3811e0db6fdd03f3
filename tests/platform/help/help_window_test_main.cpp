// The help window tests run offscreen, also when started by hand.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // Made here, not as a static: the toolkit's test devices must go before it.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
