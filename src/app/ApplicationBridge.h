#pragma once
#include <string>

// The engine's application services the scripts use: the log and the quit.
class ApplicationBridge {
public:
    static void Log(const std::string& text);
    static void Quit(int code);
    static std::string version();
};
