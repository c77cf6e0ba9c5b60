#pragma once

#include <cstdint>

// The SEED block cipher (KISA, RFC 4269) in cipher-block-chaining mode with PKCS #7 padding, as
// plain C routines with the names and contracts of the published reference routines, so that
// ciphertext written by other SEED-CBC implementations reads back here and the other way round.
//
// Lengths are in bytes. Data travels between the routines as arrays of 32-bit words that hold the
// bytes in memory order (not as numbers), so the whole operation works on byte strings whatever
// the host's byte order. No routine keeps state of its own: every operation has its own state
// record, so any number of threads may encipher and decipher at once.

extern "C" {

enum KISA_ENC_DEC {
    KISA_DECRYPT = 0,
    KISA_ENCRYPT = 1,
};

// The expanded key: sixteen rounds of two 32-bit round keys.
struct KISA_SEED_KEY
{
    uint32_t key_data[32];
};

// One CBC operation's state; it lives on the caller's stack.
struct KISA_SEED_INFO
{
    int encrypt; // KISA_ENCRYPT or KISA_DECRYPT
    uint32_t ivec[4]; // the IV at first, afterwards the last ciphertext block
    KISA_SEED_KEY seed_key;
    uint32_t cbc_buffer[4]; // enciphering: input bytes that did not fill a block yet
    int buffer_length; // number of bytes in cbc_buffer
    uint32_t cbc_last_block[4]; // deciphering: the last plain block, whose last byte is the pad count
    int last_block_flag; // a block has been processed
};

// Whole operations. SEED_CBC_Encrypt writes (plainLen rounded down to 16) + 16 bytes and returns
// that length, or 0 for a null pointer, a negative length or one above INT_MAX - 16 (whose
// ciphertext length would not fit the result). SEED_CBC_Decrypt returns 0 when the
// length is not a positive multiple of 16 or the padding count is outside 1 to 16; otherwise it
// writes the plain bytes without padding and returns their number. On failure the output buffer
// is left as it was. Key and IV are 16 bytes each.
int SEED_CBC_Encrypt(const uint8_t *pbszUserKey, const uint8_t *pbszIV, const uint8_t *pbszPlainText, int nPlainTextLen,
                     uint8_t *pbszCipherText);
int SEED_CBC_Decrypt(const uint8_t *pbszUserKey, const uint8_t *pbszIV, const uint8_t *pbszCipherText,
                     int nCipherTextLen, uint8_t *pbszPlainText);

// Step by step: init, any number of Process calls, then Close.
// Returns 0 when a pointer is null; otherwise clears the state, keeps the direction and the IV,
// expands the key and returns 1.
int SEED_CBC_init(KISA_SEED_INFO *pInfo, KISA_ENC_DEC enc, const uint8_t *pbszUserKey, const uint8_t *pbszIV);
// Processes every whole block of what has been given so far and stores the number of output bytes
// in *outLen; enciphering keeps a tail shorter than a block for the next call or for Close.
// Deciphering expects whole blocks and ignores a shorter tail. The output needs room for inLen + 15
// bytes. Returns 0 for a null pointer, a negative length or one above INT_MAX - 16, else 1.
int SEED_CBC_Process(KISA_SEED_INFO *pInfo, const uint32_t *in, int inLen, uint32_t *out, int *outLen);
// Enciphering: writes the final padded block at out and sets *outLen to 16. Deciphering: out is the
// end of the processed output; the padding bytes just before it are cleared and *outLen is set to
// the padding count. Returns 0 (with *outLen 0) for a null out or invalid padding, else 1.
int SEED_CBC_Close(KISA_SEED_INFO *pInfo, uint32_t *out, int *outLen);

// One 16-byte block through the sixteen rounds; in and out may be the same block.
void KISA_SEED_Encrypt_Block_forCBC(const uint32_t *in, uint32_t *out, const KISA_SEED_KEY *ks);
void KISA_SEED_Decrypt_Block_forCBC(const uint32_t *in, uint32_t *out, const KISA_SEED_KEY *ks);

// Conversions between byte strings and word arrays (length rounded up to whole words, the tail
// zero). Both return memory from malloc that the caller releases with free(); null on a negative
// length or when no memory is left.
uint32_t *chartoint32_for_SEED_CBC(const uint8_t *in, int inLen);
uint8_t *int32tochar_for_SEED_CBC(const uint32_t *in, int inLen);

} // extern "C"
