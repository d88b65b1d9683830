#pragma once
// The codec side of one open video: the Ogg sync layer, one stream state per known stream,
// the Theora decoder and the Vorbis synthesis. Every member is valid to clear at any time;
// the flags say which parts hold library allocations.
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <cstdint>

struct ZVideoDecoderState {
    ZVideoDecoderState();
    ~ZVideoDecoderState();
    ZVideoDecoderState(const ZVideoDecoderState&) = delete;
    ZVideoDecoderState& operator=(const ZVideoDecoderState&) = delete;

    // Frees everything and returns to the empty state.
    void clear();
    // Frees the decoder and the setup information only (the stream infos stay).
    void clearTheora();
    void clearVorbis();

    ogg_sync_state sync{};
    bool syncReady = false;

    ogg_stream_state videoStream{};
    bool hasVideoStream = false;
    th_info theoraInfo{};
    th_comment theoraComment{};
    th_setup_info* theoraSetup = nullptr;
    th_dec_ctx* theoraDecoder = nullptr;
    bool theoraInfoReady = false;

    ogg_stream_state audioStream{};
    bool hasAudioStream = false;
    vorbis_info vorbisInfo{};
    vorbis_comment vorbisComment{};
    vorbis_dsp_state vorbisDsp{};
    vorbis_block vorbisBlock{};
    bool vorbisInfoReady = false;
    bool vorbisSynthesisReady = false;

    int64_t nextAudioSample = 0;
};
