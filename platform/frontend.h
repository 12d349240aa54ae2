// What a front-end gives the machine: it shows the screen, delivers keys and sounds tones.
#pragma once

namespace platform {

class Keyboard;

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Presents the screen and blocks until at least one key is in the keyboard buffer or a
  // Ctrl+Alt request is raised. May end the program (headless: no keys left).
  virtual void wait_for_key(Keyboard& keyboard) = 0;
  // Presents the screen and moves any key already typed into the buffer, without blocking.
  virtual void poll_keys(Keyboard& keyboard) = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(unsigned hz, unsigned ms) = 0;
};

class Frontend : public KeySource, public Speaker {
 public:
  // Puts the user's terminal or window back as it was found. Safe to call more than once.
  virtual void shutdown() = 0;
  // Lends the terminal to a child program and takes it back afterwards; the screen is drawn
  // whole again at the next present. Nothing to do for front-ends that own no terminal.
  virtual void suspend() {}
  virtual void resume() {}
};

}  // namespace platform
