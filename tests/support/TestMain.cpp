#include "common/widgets/Prompt.h"
#include "common/state/Timers.h"

#include "common/state/GuardedApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    GuardedApplication app(argc, argv);
    // Timed sequences run a hundred times faster; no test waits for a full interval.
    Timers::setScale(0.01);
    Prompt::Script::enable();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
