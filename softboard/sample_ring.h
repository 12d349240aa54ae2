// A ring of samples between one producing and one consuming thread (an audio callback and
// the board's loop, or two callbacks), without locks. What does not fit is dropped and
// counted.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace softboard {

class sample_ring {
 public:
  explicit sample_ring(std::size_t capacity) : slots_(capacity + 1) {}

  // Producer side. Returns how many were taken.
  std::size_t push(const float* samples, std::size_t count) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    const std::size_t room = (head + slots_.size() - tail - 1) % slots_.size();
    const std::size_t taken = count < room ? count : room;
    for (std::size_t k = 0; k < taken; ++k) slots_[(tail + k) % slots_.size()] = samples[k];
    tail_.store((tail + taken) % slots_.size(), std::memory_order_release);
    dropped_.fetch_add(count - taken, std::memory_order_relaxed);
    return taken;
  }

  // Consumer side.
  std::size_t available() const {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    return (tail + slots_.size() - head) % slots_.size();
  }
  std::size_t pop(float* into, std::size_t count) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t have = available();
    const std::size_t taken = count < have ? count : have;
    for (std::size_t k = 0; k < taken; ++k) into[k] = slots_[(head + k) % slots_.size()];
    head_.store((head + taken) % slots_.size(), std::memory_order_release);
    return taken;
  }
  void skip(std::size_t count) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t have = available();
    head_.store((head + (count < have ? count : have)) % slots_.size(), std::memory_order_release);
  }

  std::size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  std::vector<float> slots_;
  std::atomic<std::size_t> head_{0}, tail_{0};
  std::atomic<std::size_t> dropped_{0};
};

}  // namespace softboard
