#pragma once
// A 64-bit digest of the running game: every object's active flag, the transforms of the shown
// ones (but those an IdleMotion moves for the eye; a liquid ball's streak is left out whole), the
// velocities of their 2D bodies, and (when asked) the delayed calls still pending with the frames
// left to each. Two runs that played the same way give the same digest; --state
// reports it as "world", and the solver uses it to recognise a state it has already explored.
//
// Positions are compared on a grid (1/1000 of a scene unit), so float noise far below anything
// a player could see does not count as a difference, and the clock itself is left out: a still
// world that only waits digests the same from one moment to the next.

#include <cstdint>
#include <string>

namespace fp {
class Engine;
class GameObject;
}

namespace fp::app {

struct DigestOptions {
  // Pending delayed calls, with the frames left to each: what is about to happen.
  bool pendingCalls = true;
};

std::uint64_t worldDigest(Engine& engine, const DigestOptions& options = {});
// The digest of one level's objects and the delayed calls of their components, without where the
// frame stands between two physics steps: what the solver's hint tables key their worlds by, so
// that a player's run (other pages, other frame lengths) matches where the level itself matches.
std::uint64_t levelDigest(Engine& engine, const GameObject& level);
std::string digestText(std::uint64_t digest);  // 16 hex digits

}  // namespace fp::app
