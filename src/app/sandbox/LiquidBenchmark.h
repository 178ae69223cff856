#pragma once
// The liquid-level benchmark: N balls poured over three pins in a container, 600 frames of one
// 1/60 s physics step each, drawn headless at 1080x1920 with vsync off. Prints one line,
// "N=<n> median_ms=<x> p90_ms=<y>" (with " liquid=1" when the balls go through the liquid
// pass instead of being drawn as discs); where the time goes is logged.

namespace fp {

class Engine;
class GameObject;

// The benchmark's scene in the running engine (installPhysics and a RenderSystem first):
// container, pins and balls at their spawn points. Returns pin 2, which the run removes.
GameObject* buildLiquidBenchmarkScene(Engine& engine, int n, bool liquid);

// Returns the process exit code: 0, or 1 when the renderer cannot start.
int runLiquidBenchmark(int n, bool liquid);

}  // namespace fp
