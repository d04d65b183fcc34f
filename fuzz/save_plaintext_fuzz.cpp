// The input is the decrypted content of a save: it is encrypted with the fuzz key first, so the
// BSON reader, the converters, the model and the applying see it through the real decrypt path.
#include "game/saves/encryption_helper.h"
#include "save_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static save_fuzz::Harness harness;
    static const auto key = rumpus::saves::EncryptionHelper::GenerateKey(save_fuzz::FuzzKey().keyData,
                                                                         save_fuzz::FuzzKey().salt, 16);
    const uint8_t iv[16] = {};
    harness.Run(rumpus::saves::EncryptionHelper::EncryptWithIv(key, iv, {data, size}));
    return 0;
}
