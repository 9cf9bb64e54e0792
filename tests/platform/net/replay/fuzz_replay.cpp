// Replays a net decoder fuzz target's seed corpus (fuzz/corpus/net_decoder,
// fuzz/corpus/net_client_decoder) in the ordinary build, so the target keeps
// compiling and every seed keeps passing without clang. The libFuzzer build itself lives in fuzz/.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::size_t runs = 0;
  for (int a = 1; a < argc; ++a)
    for (const auto& e : fs::directory_iterator(argv[a])) {
      std::ifstream in(e.path(), std::ios::binary);
      std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++runs;
    }
  std::printf("replayed %zu inputs\n", runs);
  return runs ? 0 : 1;
}
