#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "mv/db/host_app_services.h"

// Collects what is shown to the user while it lives. Workers show texts too, so texts are taken one at a time.
class ShownMessages : public MvDbHostAppServices {
 public:
  ShownMessages() : previous_(mvdbSetHostApplicationServices(this)) {}
  ~ShownMessages() override { mvdbSetHostApplicationServices(previous_); }

  void showText(const MvString& text) override {
    const std::lock_guard lock(taking_);
    texts.push_back(text.utf8());
  }

  // What `texts` gets for a numbered message.
  std::string textOf(MvMessage number, const MvString& argument = {}) const {
    return messageText(number, argument).utf8();
  }

  std::vector<std::string> texts;

 private:
  MvRxObject* previous_;
  std::mutex taking_;
};
