#pragma once
#include <atomic>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// The host's level-masked logger, writing to the engine log. A message whose level is masked
// out is never turned into text: the write operations are templates and build the line only
// after the mask test. Messages: texts, numbers, flags (True/False), nullptr (empty), or
// anything with an output operator.
class Debuger {
public:
    enum class LogLevel : int { Log = 1, LogWarning = 2, LogError = 4 };

    // The mask; read on every call without a lock.
    static inline std::atomic<int> logLevel{7};
    // When set, each line starts with the local time.
    static inline std::atomic<bool> enableTime{false};

    static int GetLogLevel() { return logLevel.load(std::memory_order_relaxed); }
    static void SetLogLevel(int mask) { logLevel.store(mask, std::memory_order_relaxed); }
    static bool IsContain(int level) { return (GetLogLevel() & level) != 0; }
    static bool IsContain(LogLevel level) { return IsContain(static_cast<int>(level)); }

    template <class M>
    static void Log(const M& message) {
        Write(LogLevel::Log, message, nullptr);
    }
    template <class Tag, class M>
    static void Log(const Tag& tag, const M& message) {
        Write(LogLevel::Log, message, tag);
    }
    template <class M>
    static void LogWarning(const M& message) {
        Write(LogLevel::LogWarning, message, nullptr);
    }
    template <class Tag, class M>
    static void LogWarning(const Tag& tag, const M& message) {
        Write(LogLevel::LogWarning, message, tag);
    }
    template <class M>
    static void LogError(const M& message) {
        Write(LogLevel::LogError, message, nullptr);
    }
    template <class Tag, class M>
    static void LogError(const Tag& tag, const M& message) {
        Write(LogLevel::LogError, message, tag);
    }

    // [time] + tag + message, without separators.
    template <class M, class Tag = std::nullptr_t>
    static std::string Concat(const M& message, const Tag& tag = nullptr) {
        std::string line;
        if (enableTime.load(std::memory_order_relaxed)) line += GetLogTime();
        AppendText(line, tag);
        AppendText(line, message);
        return line;
    }
    // "[HH:mm:ss.fff] " in local time.
    static std::string GetLogTime();

private:
    template <class M, class Tag>
    static void Write(LogLevel level, const M& message, const Tag& tag) {
        if (!IsContain(level)) return;
        Emit(level, Concat(message, tag));
    }
    static void Emit(LogLevel level, const std::string& line);

    template <class V>
    static void AppendText(std::string& out, const V& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            return;
        } else if constexpr (std::is_array_v<V>) {
            out += value;
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            if (value) out += value;
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            out += std::string_view(value);
        } else if constexpr (std::is_same_v<D, bool>) {
            out += value ? "True" : "False";
        } else if constexpr (std::is_same_v<D, char>) {
            out += value;
        } else {
            std::ostringstream text;
            text << value;
            out += text.str();
        }
    }
};
