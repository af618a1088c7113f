// SPDX-License-Identifier: MIT
// What the machine charges for a scan's schedule with none of the scan's work: the start-up
// pause, then per pass a poll at once and one after each further 2000 ms, a 9 KB pass file
// saved under a temporary name and renamed (all but the last pass), 500 ms between passes, and
// the output file at the end. With "2", each poll is handed from a worker thread to the main
// thread and back, as the tool's worker hands its results to the dialog.
// Usage: veltra-schedule-floor THREADS POLLS_PER_PASS... (e.g. "2 2 2 2 2" for four passes)
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The main thread's side of a hand-over: the worker's piece of work, run here while it waits.
class HandOver {
public:
    void Send(const std::function<void()>& work) {
        std::unique_lock lock(m_mutex);
        m_work = &work;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_work == nullptr; });
    }
    // Runs handed work until `Finish`.
    void Serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_work != nullptr || m_finished; });
            if (m_work == nullptr) break;
            (*m_work)();
            m_work = nullptr;
            m_changed.notify_all();
        }
        m_finished = false;
    }
    void Finish() {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_work = nullptr;
    bool m_finished = false;
};

void Save(const std::string& path, const std::string& text) {
    std::ofstream(path + ".tmp", std::ios::binary) << text;
    std::rename((path + ".tmp").c_str(), path.c_str());
}

// One pass's polls on the 2000 ms grid; each poll's rows go to `show`.
void Polls(int polls, const std::function<void(const std::function<void()>&)>& show, int& rows) {
    auto grid = Clock::now();
    for (int poll = 0; poll <= polls; ++poll) {
        if (poll > 0) std::this_thread::sleep_until(grid += milliseconds(2000));
        show([&rows] { rows += 28; });
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    if (argc < 3) return 2;
    const bool handOver = std::atoi(argv[1]) == 2;
    const std::string folder = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string passFile = folder + "/veltra-floor-" + std::to_string(getpid()) + ".xml";
    const std::string text(9000, 'x');
    std::this_thread::sleep_until(start + milliseconds(1000));
    int rows = 0;
    HandOver dialog;
    for (int pass = 2; pass < argc; ++pass) {
        const int polls = std::atoi(argv[pass]);
        if (!handOver) {
            Polls(polls, [](const std::function<void()>& work) { work(); }, rows);
        } else {
            std::thread worker([&] {
                Polls(polls, [&](const std::function<void()>& work) { dialog.Send(work); }, rows);
                dialog.Finish();
            });
            dialog.Serve();
            worker.join();
        }
        if (pass + 1 < argc) {
            Save(passFile, text);
            std::this_thread::sleep_for(milliseconds(500));
        }
    }
    Save(passFile, text);
    std::remove(passFile.c_str());
    std::printf("%d rows\n", rows);
    return 0;
}
