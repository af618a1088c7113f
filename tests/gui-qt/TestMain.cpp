// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The application object lives for the whole run; it is made only when tests run, not when
// they are merely listed.
class QtApplication final : public testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "gui_qt_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

}  // namespace

// Qt is not built with the thread sanitizer: its own worker threads (the global thread pool it
// uses for images and fonts) hand memory over through futex-based locks that the sanitizer
// cannot see. The calls Qt's libraries make are not judged; our own threads never call Qt, and
// our code is still checked in full. Read only by a sanitizer build.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new QtApplication);
    return RUN_ALL_TESTS();
}
