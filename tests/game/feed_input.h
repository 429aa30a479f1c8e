#pragma once
// Input that a test hands over one frame at a time: each batch of events
// reaches the game at the start of the next frame.

#include "engine/input/input.h"
#include "engine/input/input_backend.h"

#include <functional>
#include <vector>

namespace fk_test {

class FeedBackend : public engine::InputBackend {
public:
  using Events = std::function<void(engine::InputSink&)>;
  void Poll(engine::InputSink& sink, float) override {
    std::vector<Events> now;
    now.swap(next_);
    for (const Events& events : now) events(sink);
  }
  void Next(Events events) { next_.push_back(std::move(events)); }

private:
  std::vector<Events> next_;
};

} // namespace fk_test
