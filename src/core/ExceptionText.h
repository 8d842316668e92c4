#pragma once
#include <exception>
#include <string>

// The full text of an exception for the log: its type name and its message.
std::string ExceptionText(const std::exception_ptr& error);
