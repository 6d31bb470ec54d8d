#include "gui/runtime/render_surface.h"

namespace qorv {

size_t GuiPixelBytesInUse = 0;

CRenderSurface::CRenderSurface(int width, int height)
    : bitmap_(kit::Bitmap::Create(width, height).value_or(kit::Bitmap())) {
  GuiPixelBytesInUse += bitmap_.ByteCount();
}

CRenderSurface::~CRenderSurface() { GuiPixelBytesInUse -= bitmap_.ByteCount(); }

void CRenderSurface::Clear() { bitmap_.Erase(std::exchange(ink_, {}), kit::kTransparent); }

}  // namespace qorv
