// SPDX-License-Identifier: MIT
#include "win32/UiThread.h"

#include <algorithm>

#include "win32/ErrorReport.h"

namespace veltra::win32 {
namespace {

constexpr UINT kWakeMessage = WM_APP + 1;
constexpr wchar_t kWindowClass[] = L"VeltraUiThreadQueue";
constexpr DWORD kPollMs = 20;

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

void RegisterQueueClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // already registered by an earlier instance: fine
}

}  // namespace

UiThread::UiThread(TimeDriver& time)
    : m_time(time),
      m_clock(time.DrivenClock()),
      m_work(m_clock, [this] {
          if (!m_signalled.exchange(true)) Wake();
      }) {
    RegisterQueueClass(&UiThread::WindowProc);
    m_window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ThisModule(), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // What the driver reports (a clock thread ended or, in virtual time, began to wait): look
    // again on this thread, which also wakes it.
    std::weak_ptr<int> alive = m_alive;
    m_time.SetLoopListener([this, alive] {
        Post([this, alive] {
            if (alive.lock()) Idle();
        });
    });
}

UiThread::~UiThread() {
    m_time.SetLoopListener(nullptr);
    m_alive.reset();
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

LRESULT CALLBACK UiThread::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWakeMessage) {
        auto* self = reinterpret_cast<UiThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self) self->RunOne();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void UiThread::Wake() { PostMessageW(m_window, kWakeMessage, 0, 0); }

// A failure inside the work is stopped there, so that a sender is still told the work is over.
void UiThread::Post(std::function<void()> work) {
    m_work.Post([this, work = std::move(work)] { RunReported(Innermost(), work); });
}

void UiThread::Send(const std::function<void()>& work) {
    m_work.Send([this, &work] { RunReported(Innermost(), work); });
}

// One item per wake-up, taken off the queue before it runs: work that opens a modal loop (a
// message box) leaves the rest to that loop, and the wake-up for the rest is posted first. The
// flag is cleared before the take, so a post racing with it wakes the loop once more rather
// than never.
void UiThread::RunOne() {
    m_signalled = false;
    bool more = false;
    auto work = m_work.Take(more);
    if (more && !m_signalled.exchange(true)) Wake();
    if (work) (*work)();
}

void UiThread::PushDialog(HWND dialog, MessageFilter filter) {
    m_dialogs.push_back({dialog, std::move(filter)});
}

void UiThread::PopDialog(HWND dialog) {
    const auto it = std::find_if(m_dialogs.rbegin(), m_dialogs.rend(),
                                 [dialog](const OpenDialog& open) { return open.window == dialog; });
    if (it != m_dialogs.rend()) m_dialogs.erase(std::next(it).base());
}

std::chrono::milliseconds UiThread::DefaultGuard() const {
    return m_time.LoopGuard();
}

void UiThread::Idle() {
    if (m_time.IsStill([this] { return Pending(); })) m_time.MoveTimeOn();
}

// `done` may turn true on another thread without a message for this one: look again often.
bool UiThread::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    const auto end = std::chrono::steady_clock::now() + guard;
    MSG message;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Idle();
            MsgWaitForMultipleObjectsEx(0, nullptr, kPollMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
            return done();
        }
        if (!m_dialogs.empty() && m_dialogs.back().filter && m_dialogs.back().filter(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

}  // namespace veltra::win32
