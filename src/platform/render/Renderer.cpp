/*
 * Numbers renderers from 0 in construction order, to break sorting ties.
 */
#include "platform/render/Renderer.h"

namespace fp {
namespace {
unsigned long long gNextCreation = 0;
}

Renderer::Renderer() : creation_(gNextCreation++) {}
Renderer::~Renderer() = default;

}  // namespace fp
