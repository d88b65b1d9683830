/*
 * Owns the library allocations behind one open video and releases them in dependency order. Flags
 * and null pointers record what exists, so clearing can be repeated or run on a half-built state.
 * The decoder and the synthesis can also be dropped alone, leaving the stream infos in place.
 */
#include "engine/video/ZVideoDecoderState.h"

ZVideoDecoderState::ZVideoDecoderState() {
    ogg_sync_init(&sync);
    syncReady = true;
}

ZVideoDecoderState::~ZVideoDecoderState() {
    clear();
}

void ZVideoDecoderState::clearTheora() {
    if (theoraDecoder)
        th_decode_free(theoraDecoder);
    theoraDecoder = nullptr;
    if (theoraSetup)
        th_setup_free(theoraSetup);
    theoraSetup = nullptr;
}

void ZVideoDecoderState::clearVorbis() {
    if (vorbisSynthesisReady) {
        vorbis_block_clear(&vorbisBlock);
        vorbis_dsp_clear(&vorbisDsp);
    }
    vorbisSynthesisReady = false;
}

void ZVideoDecoderState::clear() {
    // Decoder and synthesis go before the infos, because the Vorbis synthesis state keeps a
    // pointer to vorbisInfo.
    clearTheora();
    clearVorbis();
    if (theoraInfoReady) {
        th_comment_clear(&theoraComment);
        th_info_clear(&theoraInfo);
    }
    theoraInfoReady = false;
    if (vorbisInfoReady) {
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
    }
    vorbisInfoReady = false;
    if (hasVideoStream)
        ogg_stream_clear(&videoStream);
    hasVideoStream = false;
    if (hasAudioStream)
        ogg_stream_clear(&audioStream);
    hasAudioStream = false;
    if (syncReady)
        ogg_sync_clear(&sync);
    // Makes the object usable for another stream; ogg_sync_init allocates nothing, so the
    // destructor leaks nothing here.
    ogg_sync_init(&sync);
    syncReady = true;
    nextAudioSample = 0;
}
