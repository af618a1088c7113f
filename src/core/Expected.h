// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace veltra {

// A value or a message for the user: file and driver failures travel as values, not exceptions.
template <typename T>
class Expected {
public:
    Expected(T value) : m_value(std::move(value)) {}  // NOLINT: implicit by design
    static Expected Failure(std::string message) { return Expected(std::move(message), 0); }

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return *m_value; }
    T& Value() & { return *m_value; }
    T&& Value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    const T& operator*() const { return *m_value; }
    const std::string& Error() const { return m_error; }

private:
    Expected(std::string message, int) : m_error(std::move(message)) {}

    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace veltra
