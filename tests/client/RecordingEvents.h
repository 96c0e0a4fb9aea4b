#pragma once

#include <string>
#include <vector>

#include "client/KeyboardEvents.h"

// A program's handlers that note each call, with its arguments, in the order of the calls.
class RecordingEvents : public client::KeyboardEvents {
  public:
    void hidInput(std::uintptr_t source, std::intptr_t bytes) override {
        calls.push_back("input " + std::to_string(source) + " " + std::to_string(bytes));
    }
    void devicePresent() override { calls.push_back("present"); }
    void deviceAbsent() override { calls.push_back("absent"); }
    void sessionChange(std::uintptr_t change) override {
        calls.push_back("session " + std::to_string(change));
    }
    void quit() override { calls.push_back("quit"); }

    std::vector<std::string> calls;
};
