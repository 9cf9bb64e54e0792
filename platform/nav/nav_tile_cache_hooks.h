// The pieces Detour's tile cache calls back into while it rebuilds tiles:
// allocator, (pass-through) compressor and the polygon-flag setter. Private to platform/nav.
#pragma once

#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>

#include "platform/nav/nav_detour.h"
#include "platform/nav/nav_mesh_data.h"

namespace engine {

// Tiles stay in memory uncompressed: a battle map is small, and rebuilds stay cheap.
struct PassThroughCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, std::size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, std::size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Each polygon's flag is its area's bit, which the query masks select.
struct AreaFlagProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = nav_detail::AreaFlag(polyAreas[i]);
  }
};

struct NavMeshData::Hooks {
  dtTileCacheAlloc alloc;
  PassThroughCompressor compressor;
  AreaFlagProcess process;
};

}  // namespace engine
