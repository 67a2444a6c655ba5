/*
 * Loads the FM core's library on first use and hands the caller three plain function pointers that
 * take untyped chips. The bound entry points are kept in function-local statics because only a
 * lambda that captures nothing converts to the OplCalls pointer types, so the lambdas cannot carry
 * them. Each lambda casts the chip back to the core's type and forwards the call. The
 * static_assert fails the build if the core's chip state stops matching kOplChipBytes.
 */
#include "host/opl_calls.h"

#include <adplug/nukedopl.h>

#include "host/shared_library.h"

static_assert(sizeof(opl3_chip) == host::kOplChipBytes, "the FM core's chip state changed size");

namespace host {

namespace {

SharedLibrary& library() {
  static SharedLibrary lib;
  return lib;
}

}  // namespace

bool load_opl(OplCalls& calls, std::string& error) {
  SharedLibrary& lib = library();
  if (!lib.open(kOplLibrary, error)) return false;
  // The core's own signatures, called through untyped chip pointers.
  decltype(&OPL3_Reset) reset = nullptr;
  decltype(&OPL3_WriteReg) write_reg = nullptr;
  decltype(&OPL3_GenerateStream) generate = nullptr;
  if (!lib.bind(reset, "OPL3_Reset", error) || !lib.bind(write_reg, "OPL3_WriteReg", error) ||
      !lib.bind(generate, "OPL3_GenerateStream", error))
    return false;
  static decltype(&OPL3_Reset) s_reset;
  static decltype(&OPL3_WriteReg) s_write;
  static decltype(&OPL3_GenerateStream) s_generate;
  s_reset = reset;
  s_write = write_reg;
  s_generate = generate;
  calls.reset = [](void* chip, uint32_t rate) { s_reset(static_cast<opl3_chip*>(chip), rate); };
  calls.write_reg = [](void* chip, uint16_t reg, uint8_t v) { s_write(static_cast<opl3_chip*>(chip), reg, v); };
  calls.generate_stream = [](void* chip, int16_t* frames, uint32_t n) {
    s_generate(static_cast<opl3_chip*>(chip), frames, n);
  };
  return true;
}

}  // namespace host
