/*
 * Plays Ogg files with a Theora picture and Vorbis sound. open() reads the headers, makes the
 * frame and audio slots and starts the decoding thread, where decodePass() fills free slots and
 * queues them as ready. showDueFrame() uploads the first ready frame once the clock reaches it;
 * readAudio() hands out ready sound and sets the clock by it, and both give used slots back. lock_
 * guards the slot lists and the clock, decoderMutex_ the decoder state; where both are needed,
 * decoderMutex_ is taken first. A companion video can supply the alpha channel.
 */
#include "engine/video/ZVideo.h"

#include "engine/graphic/ZGraphic.h"
#include "engine/resource/ZResource.h"
#include "engine/sound/ZSound.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZSystem.h"
#include "engine/system/ZThread.h"
#include "engine/video/ZVideoDecoderState.h"
#include "engine/video/ZVideoPicture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

// Videos link themselves into this list in their constructor and leave it in their destructor. No
// lock guards it, so two threads must not create or destroy videos at the same time.
ZVideo* ZVideo::sFirst = nullptr;
ZVideo* ZVideo::sLast = nullptr;
int ZVideo::sCount = 0;

namespace {

// open() reads this when it decides whether to start a thread, so a change affects later openings
// and not a video that is already running.
std::atomic<bool> gThreadedDecoding{true};

// Frame buffers are made for eight pictures up front; a header that declares a huge frame is
// refused before anything of that size is allocated.
constexpr uint64_t kMaxFrameArea = 2048u * 2048u;
// Upper bound of the audio slot size in 16-bit samples (a few seconds of any sane stream).
constexpr uint64_t kMaxAudioSlotSamples = 1u << 20;
constexpr int kAudioOnlySlotSamples = 16384;
constexpr int kMinAudioSlotSamples = 512;

// Looks at the text after the last dot and ignores case: "intro.OGV" passes, "intro.ogv.bak" does
// not. The terminating zero is compared as well, so a longer extension that merely starts with
// "ogv" fails.
bool hasVideoExtension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return false;
    auto same = [dot](const char* extension) {
        for (size_t i = 0;; ++i) {
            const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(dot[1 + i])));
            if (a != extension[i])
                return false;
            if (a == 0)
                return true;
        }
    };
    return same("ogv") || same("ogg");
}

// A pause of the decoding thread and of showDueFrame only shares the processor; it is not a
// measure of time, so it never moves a test's virtual clock.
void yieldProcessor() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int16_t toSample(float value) {
    const float scaled = value * 32767.0f + 0.5f;
    if (!(scaled > -32768.0f))
        return -32768;
    if (scaled >= 32767.0f)
        return 32767;
    return static_cast<int16_t>(static_cast<int>(scaled));
}

} // namespace

ZVideo::ZVideo() : decoder_(std::make_unique<ZVideoDecoderState>()) {
    previous_ = sLast;
    if (sLast)
        sLast->next_ = this;
    else
        sFirst = this;
    sLast = this;
    ++sCount;
}

ZVideo::~ZVideo() {
    // Comes first because it waits for the decoding thread, which still uses this object. close()
    // leaves file_ alone, so the file is released at the end of the destructor.
    close();
    if (previous_)
        previous_->next_ = next_;
    else
        sFirst = next_;
    if (next_)
        next_->previous_ = previous_;
    else
        sLast = previous_;
    --sCount;
    file_.reset();
}

void ZVideo::setThreadedDecoding(bool threaded) {
    gThreadedDecoding.store(threaded);
}

bool ZVideo::decodingThreadRunning() const {
    return thread_ && thread_->hasHandle() && !thread_->done();
}

void ZVideo::trace(const char* format, ...) {
    // Longer messages are cut to 511 characters.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DebugTrace("ZVideo: %s: %s", fileName_, text);
}

// ---------------------------------------------------------------------------------------------
// Opening

bool ZVideo::open(const char* name, bool readIntoMemory, ZVideo* companion, ZSound* sound, bool loop,
                  bool buildIndex) {
    // Runs before the name is checked, so a refused name also ends the video that was playing. It
    // clears sound_ and companion_ too, which is why both are set further down.
    close();
    if (!name || !hasVideoExtension(name))
        return false;

    if (companion && companion != this) {
        {
            // The companion's own thread may be decoding at this moment; the mutex keeps it from
            // seeing a half-filled table. The companion has to be opened before this video,
            // because its own open() goes through close(), which drops the table and the role
            // again.
            std::lock_guard<std::mutex> guard(companion->decoderMutex_);
            companion->alphaTable_ = std::make_unique<uint32_t[]>(ZVideoPicture::kAlphaTableSize);
            ZVideoPicture::fillAlphaTable(companion->alphaTable_.get(), companion->contrast_,
                                          companion->brightness_);
            companion->isCompanion_.store(true);
            companion->loop_ = loop;
        }
        // Frames the companion decoded before it knew its role hold colours, not alpha: it
        // starts again so that every frame it hands over is an alpha frame.
        if (companion->open_)
            companion->rewind();
        companion_ = companion;
    }

    std::snprintf(fileName_, sizeof fileName_, "%s", name);
    file_.reset();
    fileSize_ = -1;
    filePosition_ = 0;
    std::unique_ptr<ZResourceFile> stream;
    if (ZResource::openFile(stream, name) != ZResourceCode::kOk || !stream)
        return false;
    int32_t size = 0;
    // The size is the position after a jump to the end, and the last seek goes back to the start.
    // If a step fails, a streamed file is still played with an unknown size (-1), but reading into
    // memory is refused.
    const bool sized = stream->seek(2, 0) == ZResourceCode::kOk && stream->tell(size) == ZResourceCode::kOk &&
                       size >= 0 && stream->seek(0, 0) == ZResourceCode::kOk;
    if (readIntoMemory) {
        if (!sized)
            return false;
        memory_ = std::make_unique<uint8_t[]>(static_cast<size_t>(size) + 1);
        if (size > 0 && stream->read(memory_.get(), size) != ZResourceCode::kOk) {
            memory_.reset();
            return false;
        }
        memorySize_ = size;
        memoryPosition_ = 0;
    } else {
        fileSize_ = sized ? size : -1;
        file_ = std::move(stream);
    }

    // "Exhausted" means that no packet is waiting in that stream. Both begin so, and
    // pageIntoKnownStreams() clears the flag when it hands the stream a page.
    videoExhausted_ = audioExhausted_ = true;
    dataEnded_ = false;
    streamEnded_.store(false);
    finished_.store(false);
    hasFrame_ = false;
    // Must be set before readHeaders(), which picks a Vorbis stream only if there is a sound
    // object to play it.
    sound_ = sound;
    decoder_->clear();
    th_info_init(&decoder_->theoraInfo);
    th_comment_init(&decoder_->theoraComment);
    decoder_->theoraInfoReady = true;
    vorbis_info_init(&decoder_->vorbisInfo);
    vorbis_comment_init(&decoder_->vorbisComment);
    decoder_->vorbisInfoReady = true;
    videoHeaders_ = audioHeaders_ = 0;

    if (!readHeaders()) {
        close();
        return false;
    }

    freeFrames_.clear();
    freeAudio_.clear();
    readyFrames_.clear();
    readyAudio_.clear();
    // Every slot starts on the free list. From here on a slot is on a free list, on a ready list,
    // or in the hands of the one function that took it off; being on two lists would let the
    // decoder overwrite a frame that is being shown.
    for (int i = 0; i < kSlotCount; ++i) {
        frames_[i] = FrameSlot();
        audio_[i].bytesHeld = audio_[i].bytesLeft = 0;
        audio_[i].firstSample = 0;
        audio_[i].loop = 0;
        freeFrames_.push_back(i);
        freeAudio_.push_back(i);
    }
    timeIndex_.clear();
    frameIndex_.clear();

    if (!setUpStreams()) {
        close();
        return false;
    }
    // The index is made from Theora positions, hence the need for a video. The scan runs before
    // the thread starts and so takes no lock.
    if (buildIndex && hasVideo_)
        buildIndexScan();

    if (hasVideo_ || hasAudio_) {
        loop_ = loop;
        open_ = true;
        audioStarted_ = false;
        const th_info& info = decoder_->theoraInfo;
        if (hasVideo_) {
            for (FrameSlot& slot : frames_)
                slot.pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(pictureWidth_) *
                                                           static_cast<size_t>(pictureHeight_));
            surface_.reset(ZSystem::createGraphic());
            if (surface_)
                surface_->setTextureQuality(true);
        }
        if (hasAudio_) {
            const auto channels = static_cast<uint64_t>(audioChannels_);
            uint64_t samples = kAudioOnlySlotSamples;
            if (hasVideo_) {
                // Four frames' worth of sound per slot. A frame rate below one per second
                // counts as one, so that the whole-number rate never divides by zero.
                const uint64_t fps = std::max<uint64_t>(1, info.fps_numerator / info.fps_denominator);
                samples = std::max<uint64_t>(kMinAudioSlotSamples,
                                             static_cast<uint64_t>(audioRate_) * channels * 4 / fps);
                samples = std::min(samples, kMaxAudioSlotSamples);
            }
            // A slot holds whole sample frames, one sample for each channel: 12165 samples in
            // stereo become 12164. fillAudio() and the time sums divide by the channel count and
            // rely on this.
            samples -= samples % channels;
            audioSlotSize_ = static_cast<int>(samples);
            for (AudioSlot& slot : audio_)
                slot.samples = std::make_unique<int16_t[]>(samples);
        }
        // With both picture and sound the clock stands at 0 until readAudio() has delivered the
        // first timed sound, so the picture does not run ahead. With just one of them it runs at
        // once.
        clockValid_ = !(hasVideo_ && hasAudio_);
        audioClockOffset_ = secondOffset_ = 0;
        startMs_ = lastMs_ = -1;
        shownFrameNumber_ = 0;
        stopRequest_.store(false);
        // Has to exist before the sound stream and the thread are made, since readAudio() and
        // decodePass() both lock it.
        lock_ = std::make_unique<ZLock>();
        {
            ZLockGuard guard(*lock_);
            playTime_.store(currentPlayTime());
        }
        if (hasAudio_) {
            if (!sound_->createStream(audioChannels_, 16, audioRate_, nullptr, &ZVideo::readAudio, this,
                                      2 * audioSlotSize_)) {
                // No way to play the sound: the video runs on the plain clock without it.
                trace("sound stream could not be created, WARNING");
                hasAudio_ = false;
                sound_ = nullptr;
                decoder_->clearVorbis();
                clockValid_ = true;
            }
        }
        // Started last, when slots, lock and clock are ready. Without the thread nothing is
        // decoded until decodePass() is called from elsewhere.
        if (gThreadedDecoding.load()) {
            thread_ = std::make_unique<ZThread>();
            thread_->start(&ZVideo::decodeThread, this, 0);
            thread_->setPriority(-1);
        }
    } else {
        sound_ = nullptr;
    }
    return true;
}

// libogg refuses a page whose serial number differs from the stream's, so each page ends up in the
// stream it belongs to, and pages of other streams are dropped.
void ZVideo::pageIntoKnownStreams(ogg_page& page) {
    if (decoder_->hasVideoStream && ogg_stream_pagein(&decoder_->videoStream, &page) == 0)
        videoExhausted_ = false;
    if (decoder_->hasAudioStream && ogg_stream_pagein(&decoder_->audioStream, &page) == 0)
        audioExhausted_ = false;
}

bool ZVideo::readHeaders() {
    ZVideoDecoderState& d = *decoder_;
    ogg_page page;
    ogg_packet packet;

    // Beginning-of-stream pages: pick the first Theora stream and, when sound is wanted, the
    // first Vorbis stream.
    for (;;) {
        // Anything but 1 means that more data is needed or that bytes were skipped to find a page.
        // Reading on covers both, and an empty read ends the search.
        if (ogg_sync_pageout(&d.sync, &page) != 1) {
            if (readChunk() == 0)
                break;
            continue;
        }
        // In an Ogg file the first pages of all streams come before any other page. The first
        // ordinary page therefore ends the search, but it already belongs to a stream and must be
        // handed on, or its packets would be lost.
        if (!ogg_page_bos(&page)) {
            pageIntoKnownStreams(page);
            break;
        }
        ogg_stream_state probe;
        ogg_stream_init(&probe, ogg_page_serialno(&page));
        ogg_stream_pagein(&probe, &page);
        if (ogg_stream_packetout(&probe, &packet) == 1) {
            if (!d.hasVideoStream &&
                th_decode_headerin(&d.theoraInfo, &d.theoraComment, &d.theoraSetup, &packet) > 0) {
                // The struct copy passes the buffers of probe on to the decoder state. That is why
                // the loop continues past ogg_stream_clear(), which would free them under the new
                // owner.
                d.videoStream = probe;
                d.hasVideoStream = true;
                videoHeaders_ = 1;
                continue;
            }
            if (sound_ && !d.hasAudioStream &&
                vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &packet) == 0) {
                d.audioStream = probe;
                d.hasAudioStream = true;
                audioHeaders_ = 1;
                continue;
            }
        }
        ogg_stream_clear(&probe);
    }

    // The remaining header packets of the chosen streams.
    while ((videoHeaders_ > 0 && videoHeaders_ < 3) || (audioHeaders_ > 0 && audioHeaders_ < 3)) {
        while (videoHeaders_ > 0 && videoHeaders_ < 3) {
            const int got = ogg_stream_packetout(&d.videoStream, &packet);
            if (got == 0)
                break;
            // Theora's 0 means a data packet arrived where a header was due, so it counts as an
            // error here although it is no negative code.
            if (got < 0 ||
                th_decode_headerin(&d.theoraInfo, &d.theoraComment, &d.theoraSetup, &packet) <= 0) {
                trace("error parsing Theora stream headers; corrupt stream?");
                return false;
            }
            ++videoHeaders_;
        }
        while (audioHeaders_ > 0 && audioHeaders_ < 3) {
            const int got = ogg_stream_packetout(&d.audioStream, &packet);
            if (got == 0)
                break;
            if (got < 0 || vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &packet) != 0) {
                trace("error parsing Vorbis stream headers; corrupt stream?");
                return false;
            }
            ++audioHeaders_;
        }
        if ((videoHeaders_ == 0 || videoHeaders_ >= 3) && (audioHeaders_ == 0 || audioHeaders_ >= 3))
            break;
        // Pages that are already buffered are used up before more of the file is read.
        if (ogg_sync_pageout(&d.sync, &page) > 0) {
            pageIntoKnownStreams(page);
        } else if (readChunk() == 0) {
            trace("end of file while searching for codec headers, ERROR");
            return false;
        }
    }
    return true;
}

bool ZVideo::setUpStreams() {
    ZVideoDecoderState& d = *decoder_;
    hasVideo_ = hasAudio_ = false;
    if (d.hasVideoStream) {
        const th_info& info = d.theoraInfo;
        const uint64_t frameArea = static_cast<uint64_t>(info.frame_width) * info.frame_height;
        // The product is formed in 64 bits so that it cannot wrap. The limit is on the area: 4096
        // x 1024 just passes, 4096 x 1088 does not. Zero frame rates are refused because the
        // numerator and denominator are divided by later on.
        if (frameArea == 0 || frameArea > kMaxFrameArea || info.pic_width == 0 || info.pic_height == 0 ||
            info.fps_numerator == 0 || info.fps_denominator == 0) {
            trace("frame size %ux%u is not supported, ERROR", info.frame_width, info.frame_height);
            return false;
        }
        d.theoraDecoder = th_decode_alloc(&info, d.theoraSetup);
        if (!d.theoraDecoder) {
            trace("error parsing Theora stream headers; corrupt stream?");
            return false;
        }
        if (info.pixel_fmt != TH_PF_420 && info.pixel_fmt != TH_PF_422 && info.pixel_fmt != TH_PF_444)
            trace("chroma sampling unknown, WARNING");
        if (info.pic_width != info.frame_width || info.pic_height != info.frame_height)
            trace("frame content is %dx%d with offset (%d,%d).", static_cast<int>(info.pic_width),
                  static_cast<int>(info.pic_height), static_cast<int>(info.pic_x),
                  static_cast<int>(info.pic_y));
        if (info.colorspace != TH_CS_UNSPECIFIED && info.colorspace != TH_CS_ITU_REC_470M &&
            info.colorspace != TH_CS_ITU_REC_470BG)
            trace("encoder specified unknown colorspace (%d), WARNING", static_cast<int>(info.colorspace));
        postProcessingMaximum_ = 0;
        th_decode_ctl(d.theoraDecoder, TH_DECCTL_GET_PPLEVEL_MAX, &postProcessingMaximum_,
                      sizeof postProcessingMaximum_);
        // Post-processing starts at the best level; fillVideo() lowers it step by step when frames
        // come too late.
        postProcessingLevel_ = postProcessingMaximum_;
        th_decode_ctl(d.theoraDecoder, TH_DECCTL_SET_PPLEVEL, &postProcessingLevel_,
                      sizeof postProcessingLevel_);
        pendingPostProcessingChange_ = 0;
        pictureWidth_ = static_cast<int>(info.pic_width);
        pictureHeight_ = static_cast<int>(info.pic_height);
        hasVideo_ = true;
    } else {
        d.clearTheora();
        trace("no video stream found, WARNING");
    }

    if (d.hasAudioStream && vorbis_synthesis_init(&d.vorbisDsp, &d.vorbisInfo) == 0) {
        vorbis_block_init(&d.vorbisDsp, &d.vorbisBlock);
        d.vorbisSynthesisReady = true;
        audioChannels_ = d.vorbisInfo.channels;
        audioRate_ = static_cast<int>(d.vorbisInfo.rate);
        hasAudio_ = audioChannels_ > 0 && audioRate_ > 0;
    }
    // Broken sound does not fail the opening; the video then plays as if it had none. A broken
    // picture stream does fail it.
    if (!hasAudio_)
        d.clearVorbis();
    return true;
}

// Reads the whole file once and notes, for video pages with a known position, the offset of the
// chunk in which the page was completed. The page may have begun in the chunk before. Afterwards
// file and streams are put back to the start so that normal decoding finds all packets.
void ZVideo::buildIndexScan() {
    ZVideoDecoderState& d = *decoder_;
    returnToStart();
    ogg_sync_reset(&d.sync);
    const int serial = d.videoStream.serialno;
    int32_t chunkPosition = 0;
    for (;;) {
        const int count = readChunk();
        if (count == 0)
            break;
        ogg_page page;
        while (ogg_sync_pageout(&d.sync, &page) > 0) {
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            // A negative position marks a page on which no packet ends, so there is no time to
            // note for it.
            if (ogg_page_serialno(&page) != serial || granule < 0)
                continue;
            const double time = th_granule_time(d.theoraDecoder, granule);
            // The upper limit leaves room for the frame + 1 below to fit an int.
            const int64_t frame =
                std::clamp<int64_t>(th_granule_frame(d.theoraDecoder, granule), -1, INT32_MAX - 1);
            timeIndex_[time] = chunkPosition;
            frameIndex_[static_cast<int32_t>(frame)] = chunkPosition;
            indexDuration_ = std::max(indexDuration_, time);
            indexFrameCount_ = std::max(indexFrameCount_, static_cast<int>(frame + 1));
        }
        chunkPosition += count;
    }
    returnToStart();
    ogg_sync_reset(&d.sync);
    ogg_stream_reset(&d.videoStream);
    if (d.hasAudioStream)
        ogg_stream_reset(&d.audioStream);
    // The header packets come again from the start and are skipped by the decoder.
    videoExhausted_ = audioExhausted_ = true;
}

// Moves the next piece of the file into the sync layer and returns its size. 0 means the end of
// the data, but a failed read or a missing buffer gives 0 as well, so callers treat those as the
// end too.
int ZVideo::readChunk() {
    char* buffer = ogg_sync_buffer(&decoder_->sync, kChunkSize);
    if (!buffer)
        return 0;
    int count = 0;
    if (memory_) {
        count = std::min(kChunkSize, memorySize_ - memoryPosition_);
        if (count > 0)
            std::memcpy(buffer, memory_.get() + memoryPosition_, static_cast<size_t>(count));
        count = std::max(count, 0);
        memoryPosition_ += count;
    } else if (file_) {
        // With the size known the last piece is read at its true length; a stream reports a
        // short read as a failure, which would lose the end of the file.
        const int wanted = fileSize_ >= 0 ? std::min(kChunkSize, fileSize_ - filePosition_) : kChunkSize;
        if (wanted > 0 && file_->read(buffer, wanted) == ZResourceCode::kOk)
            count = wanted;
        filePosition_ += count;
    }
    ogg_sync_wrote(&decoder_->sync, count);
    return count;
}

void ZVideo::returnToStart() {
    memoryPosition_ = 0;
    // Reset together with the seek: readChunk() works out the length of the last piece from this
    // count and not from the file itself.
    filePosition_ = 0;
    if (file_)
        file_->seek(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Decoding

void ZVideo::decodeThread(void* user, int) {
    auto* self = static_cast<ZVideo*>(user);
    // The loop goes on after the stream has ended, so that a later rewind() finds the thread still
    // there. It leaves only when close() asks for it.
    while (!self->stopRequest_.load()) {
        self->decodePass();
        yieldProcessor();
    }
}

void ZVideo::decodePass() {
    if (!lock_)
        return;
    std::lock_guard<std::mutex> decoding(decoderMutex_);
    int frameSlot = -1;
    int audioSlot = -1;
    {
        // Held just long enough to take the slots. Once off the free list they belong to this
        // pass, so the slow decoding writes to them without blocking showDueFrame() or
        // readAudio().
        ZLockGuard guard(*lock_);
        if (hasVideo_ && !freeFrames_.empty()) {
            frameSlot = freeFrames_.front();
            freeFrames_.erase(freeFrames_.begin());
        }
        if (hasAudio_ && !freeAudio_.empty()) {
            audioSlot = freeAudio_.front();
            freeAudio_.erase(freeAudio_.begin());
        }
    }
    if (frameSlot >= 0 || audioSlot >= 0)
        decodeStep(frameSlot, audioSlot);
}

// Fills the given slots, where -1 means none was free. It alternates between sound and picture
// until both are done or neither gets further; then it feeds in more data once and leaves the rest
// to the next pass. Slots that stayed empty go back to the free lists.
void ZVideo::decodeStep(int frameSlot, int audioSlot) {
    bool videoDone = frameSlot < 0;
    bool audioDone = audioSlot < 0;
    int audioFilled = 0;
    while ((!videoDone || !audioDone) && !streamEnded_.load()) {
        bool advanced = false;
        if (!audioDone) {
            advanced |= fillAudio(audioSlot, audioFilled);
            if (audioSlotSize_ - audioFilled < audioChannels_) {
                AudioSlot& slot = audio_[audioSlot];
                const int bytes = audioFilled * 2;
                ZLockGuard guard(*lock_);
                slot.bytesHeld = slot.bytesLeft = bytes;
                // nextAudioSample is the position just after the last sample taken. With 12164
                // samples in stereo, 6082 frames, and a next position of 9000 the slot starts at
                // 2918.
                slot.firstSample = decoder_->nextAudioSample - audioFilled / audioChannels_;
                slot.loop = decodeLoop_;
                readyAudio_.push_back(audioSlot);
                audioBytesTotal_ += bytes;
                audioDone = true;
            }
        }
        if (!videoDone) {
            advanced |= fillVideo(frameSlot, videoDone);
        }
        // The stream that still needs data is dry, even if the other one has packets waiting, so
        // new pages must come in.
        if (!advanced) {
            feedAfterExhaustion();
            break;
        }
    }
    ZLockGuard guard(*lock_);
    if (!audioDone) {
        // A partly filled slot is handed over at its true length and not kept for the next pass.
        if (audioFilled > 0) {
            AudioSlot& slot = audio_[audioSlot];
            slot.bytesHeld = slot.bytesLeft = audioFilled * 2;
            slot.firstSample = decoder_->nextAudioSample - audioFilled / audioChannels_;
            slot.loop = decodeLoop_;
            readyAudio_.push_back(audioSlot);
            audioBytesTotal_ += audioFilled * 2;
        } else {
            freeAudio_.push_back(audioSlot);
        }
    }
    if (!videoDone)
        freeFrames_.push_back(frameSlot);
}

bool ZVideo::fillAudio(int slotIndex, int& filled) {
    ZVideoDecoderState& d = *decoder_;
    AudioSlot& slot = audio_[slotIndex];
    const int channels = audioChannels_;
    bool advanced = false;
    while (audioSlotSize_ - filled >= channels && !audioExhausted_) {
        float** pcm = nullptr;
        const int held = vorbis_synthesis_pcmout(&d.vorbisDsp, &pcm);
        if (held > 0) {
            const int take = std::min(held, (audioSlotSize_ - filled) / channels);
            int16_t* out = slot.samples.get() + filled;
            for (int frame = 0; frame < take; ++frame)
                for (int channel = 0; channel < channels; ++channel)
                    *out++ = toSample(pcm[channel][frame]);
            // The decoder's position belongs to the end of everything it holds. With position
            // 5000, 1024 frames held and 512 taken, the next sample is 4488. While no page has
            // given a position, the frames are simply counted on.
            if (d.vorbisDsp.granulepos >= 0)
                d.nextAudioSample = d.vorbisDsp.granulepos - held + take;
            else
                d.nextAudioSample += take;
            vorbis_synthesis_read(&d.vorbisDsp, take);
            filled += take * channels;
            advanced = true;
            continue;
        }
        ogg_packet packet;
        const int got = ogg_stream_packetout(&d.audioStream, &packet);
        if (got == 0) {
            audioExhausted_ = true;
            break;
        }
        advanced = true;
        // Header packets met again after a restart are no audio packets; vorbis_synthesis()
        // reports an error for them and they are passed over.
        if (got > 0 && vorbis_synthesis(&d.vorbisBlock, &packet) == 0)
            vorbis_synthesis_blockin(&d.vorbisDsp, &d.vorbisBlock);
    }
    return advanced;
}

bool ZVideo::fillVideo(int slotIndex, bool& filled) {
    ZVideoDecoderState& d = *decoder_;
    const th_info& info = d.theoraInfo;
    bool advanced = false;
    while (!videoExhausted_) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&d.videoStream, &packet);
        if (got == 0) {
            videoExhausted_ = true;
            break;
        }
        advanced = true;
        // Holes in the data, and header packets met again after a restart, are skipped.
        if (got < 0 || th_packet_isheader(&packet))
            continue;
        // Applied between two packets, before the next one is decoded.
        if (pendingPostProcessingChange_ != 0) {
            postProcessingLevel_ += pendingPostProcessingChange_;
            th_decode_ctl(d.theoraDecoder, TH_DECCTL_SET_PPLEVEL, &postProcessingLevel_,
                          sizeof postProcessingLevel_);
            pendingPostProcessingChange_ = 0;
        }
        if (packet.granulepos >= 0)
            th_decode_ctl(d.theoraDecoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos,
                          sizeof packet.granulepos);
        ogg_int64_t granule = -1;
        if (th_decode_packetin(d.theoraDecoder, &packet, &granule) < 0)
            continue;
        const double time = th_granule_time(d.theoraDecoder, granule);
        ++decodedCount_;
        // The longest time seen so far serves as the loop length in loopLengthMs().
        if (time > longestFrameTime_.load())
            longestFrameTime_.store(time);
        // Late frames are decoded all the same, because later frames build on them; only the
        // conversion is saved. The loop test is needed at a seam: with the clock at 9.9 seconds, a
        // new pass's first frame at 0.04 would otherwise be dropped as late.
        if (time >= playTime_.load() || shownLoop_.load() != decodeLoop_) {
            FrameSlot& slot = frames_[slotIndex];
            th_ycbcr_buffer planes;
            th_decode_ycbcr_out(d.theoraDecoder, planes);
            const ZVideoPicture::Geometry geometry{
                pictureWidth_, pictureHeight_, static_cast<int>(info.pic_x), static_cast<int>(info.pic_y)};
            const bool alphaFrame = isCompanion_.load() && alphaTable_;
            // With a companion the top byte is left at 0, so that showDueFrame() can OR the alpha
            // in; otherwise the picture is made opaque. If the conversion fails, the slot stays
            // with this call and takes the next frame.
            if (!ZVideoPicture::convert(planes, geometry, slot.pixels.get(),
                                        alphaFrame ? alphaTable_.get() : nullptr,
                                        companion_ ? 0u : 0xFF000000u))
                continue;
            const double fps =
                static_cast<double>(info.fps_numerator) / static_cast<double>(info.fps_denominator);
            // The granule time is the end of the frame, so one frame length is taken off: at 25
            // frames per second the first frame ends at 0.04 and is due at 0.
            slot.dueTime = time - 1.0 / fps;
            slot.loop = decodeLoop_;
            slot.frameNumber = static_cast<int>(th_granule_frame(d.theoraDecoder, granule));
            ZLockGuard guard(*lock_);
            readyFrames_.push_back(slotIndex);
            filled = true;
            return true;
        }
        ++droppedCount_;
        if (postProcessingLevel_ > 0)
            pendingPostProcessingChange_ = -1;
    }
    return advanced;
}

// Tries three sources in turn: pages already buffered, one new chunk, and then the end of the
// data. A chunk may complete no page at all; the next pass then comes back here for more.
void ZVideo::feedAfterExhaustion() {
    ZVideoDecoderState& d = *decoder_;
    // Pages already waiting in the sync layer (the header search reads whole pieces, which
    // may hold a small file's every page) come before new data.
    ogg_page page;
    bool paged = false;
    while (ogg_sync_pageout(&d.sync, &page) > 0) {
        pageIntoKnownStreams(page);
        paged = true;
    }
    if (paged)
        return;
    if (readChunk() > 0) {
        while (ogg_sync_pageout(&d.sync, &page) > 0)
            pageIntoKnownStreams(page);
        return;
    }
    dataEnded_ = true;
    // Packets of either stream may still be waiting when the file has ended, so the end is
    // declared only when both are used up.
    if (videoExhausted_ && audioExhausted_) {
        if (loop_)
            restartAtEnd();
        else
            streamEnded_.store(true);
    }
    // After a restart dataEnded_ is false again, so a looping video does not get here at its seam.
    if (audioExhausted_ && dataEnded_ && hasAudio_) {
        // A video whose sound has run out keeps running on the plain clock.
        ZLockGuard guard(*lock_);
        clockValid_ = true;
    }
}

// Starts the next pass without touching the ready lists, so the last frames of the old pass are
// still shown. The raised decodeLoop_ marks the new slots, and showDueFrame() turns the clock back
// when it meets the first of them. The caller holds decoderMutex_ but must not hold lock_, which
// is taken here.
void ZVideo::restartAtEnd() {
    ZVideoDecoderState& d = *decoder_;
    ZLockGuard guard(*lock_);
    returnToStart();
    if (d.hasVideoStream)
        ogg_stream_reset(&d.videoStream);
    if (d.hasAudioStream)
        ogg_stream_reset(&d.audioStream);
    ogg_sync_reset(&d.sync);
    if (d.vorbisSynthesisReady)
        vorbis_synthesis_restart(&d.vorbisDsp);
    restartTheoraDecoder();
    ++decodeLoop_;
    videoExhausted_ = audioExhausted_ = true;
    dataEnded_ = false;
    streamEnded_.store(false);
    finished_.store(false);
    audioBytesTotal_ = 0;
}

// A granule position of 0 given to the decoder would number the first frame -1 (the streams
// count frames from 1); a fresh decoder numbers and times the frames of the new pass exactly
// as on the first pass, before any page has told it a position.
void ZVideo::restartTheoraDecoder() {
    ZVideoDecoderState& d = *decoder_;
    if (!d.theoraDecoder)
        return;
    th_decode_free(d.theoraDecoder);
    // Uses the setup data from the headers again, so that data must stay alive as long as the
    // video is open.
    d.theoraDecoder = th_decode_alloc(&d.theoraInfo, d.theoraSetup);
    if (!d.theoraDecoder) {
        videoExhausted_ = true;
        hasVideo_ = false;
        return;
    }
    // A new decoder does not know the level reached so far.
    th_decode_ctl(d.theoraDecoder, TH_DECCTL_SET_PPLEVEL, &postProcessingLevel_, sizeof postProcessingLevel_);
}

// ---------------------------------------------------------------------------------------------
// Clock and display

// The loop length in whole milliseconds; a nonsense time from a broken stream is limited so
// that it stays a number of milliseconds the clock can hold.
int64_t ZVideo::loopLengthMs() const {
    const double ms = longestFrameTime_.load() * 1000.0;
    if (!(ms > 0))
        return 0;
    return ms >= 2147483647.0 ? 2147483647 : static_cast<int64_t>(ms);
}

// Milliseconds since the start, as seconds. Callers hold lock_, because startMs_ and lastMs_
// change here; -1 in either means not set yet. The sums are unsigned so that the 32-bit
// millisecond counter may wrap.
double ZVideo::clock() {
    const auto now = static_cast<uint32_t>(ZSystem::getMilliseconds());
    if (startMs_ == -1)
        startMs_ = static_cast<int32_t>(now);
    auto start = static_cast<uint32_t>(startMs_);
    const int64_t loopMs = loopLengthMs();
    if (lastMs_ != -1 && loopMs > 0) {
        const uint32_t gap = now - static_cast<uint32_t>(lastMs_);
        if (static_cast<double>(gap) > longestFrameTime_.load() * 1000.0) {
            // After a pause longer than the loop, whole loops are left out. With a loop of 2500 ms
            // and a gap of 6000 ms the start moves on by 5000, so the position advances by 1000.
            // The limit by room keeps this step from putting the start later than now.
            const uint32_t skip = gap - static_cast<uint32_t>(gap % static_cast<uint64_t>(loopMs));
            const int32_t room = static_cast<int32_t>(now - start);
            start += room > 0 ? std::min(skip, static_cast<uint32_t>(room)) : 0u;
            startMs_ = static_cast<int32_t>(start);
        }
    }
    lastMs_ = static_cast<int32_t>(now);
    // A signed difference: after a loop step the start may lie a little ahead of now, which is
    // a short negative position, not a wrap to the far end of the unsigned range.
    return static_cast<double>(static_cast<int32_t>(now - start)) * 0.001;
}

double ZVideo::currentPlayTime() {
    if (!clockValid_)
        return 0;
    return clock() + audioClockOffset_ + secondOffset_;
}

// Moves the start one loop length ahead, which lowers the position by as much: 10.02 seconds in a
// loop of 10 becomes 0.02. Must be called with lock_ held, as it changes the clock.
void ZVideo::loopStep(double& playTime, int loop) {
    shownLoop_.store(loop);
    startMs_ = static_cast<int32_t>(static_cast<uint32_t>(startMs_) + static_cast<uint32_t>(loopLengthMs()));
    playTime = currentPlayTime();
}

void ZVideo::upload(const uint32_t* pixels, bool withAlpha) {
    hasFrame_ = true;
    if (surface_)
        surface_->makePictureFromArray(pixels, pictureWidth_, pictureHeight_, true, withAlpha, false,
                                       nullptr);
}

// Shows at most one frame per call. The slot is taken off the ready list under the lock and
// uploaded without it; the decoder cannot touch it meanwhile, as it is on no list until it is
// given back at the end.
void ZVideo::showDueFrame() {
    if (!lock_)
        return;
    bool startSound = false;
    int shown = -1;
    {
        ZLockGuard guard(*lock_);
        double playTime = currentPlayTime();
        playTime_.store(playTime);
        // Two slots in hand let the sound start with some reserve.
        if (hasAudio_ && !audioStarted_ && readyAudio_.size() >= 2) {
            startSound = true;
            audioStarted_ = true;
        }
        if (!hasVideo_) {
            if (streamEnded_.load() && readyAudio_.empty())
                finished_.store(true);
        } else if (!readyFrames_.empty()) {
            const int slot = readyFrames_.front();
            // The first frame of a new pass turns the clock back before its due time is compared;
            // against the old time it would look long overdue.
            if (shownLoop_.load() != frames_[slot].loop) {
                loopStep(playTime, frames_[slot].loop);
                playTime_.store(playTime);
            }
            if (playTime >= frames_[slot].dueTime) {
                shownFrameNumber_ = frames_[slot].frameNumber;
                readyFrames_.erase(readyFrames_.begin());
                shown = slot;
            }
        } else if (streamEnded_.load()) {
            finished_.store(true);
        }
    }
    // The sound layer calls readAudio under its own lock: starting the stream while holding
    // the video's lock would take the two in the opposite order.
    if (startSound)
        sound_->playStream(true);

    if (shown >= 0) {
        uint32_t* pixels = frames_[shown].pixels.get();
        if (!companion_) {
            upload(pixels, false);
        } else {
            ZVideo& other = *companion_;
            int alphaSlot = -1;
            if (other.lock_) {
                // This video's own lock is already released, so the locks of the two videos are
                // not held together and cannot block each other.
                ZLockGuard guard(*other.lock_);
                double otherTime = other.currentPlayTime();
                other.playTime_.store(otherTime);
                if (!other.readyFrames_.empty()) {
                    const int candidate = other.readyFrames_.front();
                    if (other.shownLoop_.load() != other.frames_[candidate].loop) {
                        other.loopStep(otherTime, other.frames_[candidate].loop);
                        other.playTime_.store(otherTime);
                    }
                    if (otherTime >= other.frames_[candidate].dueTime) {
                        other.readyFrames_.erase(other.readyFrames_.begin());
                        alphaSlot = candidate;
                    }
                }
            }
            // If no alpha frame is due, the colour frame is passed over and the surface keeps its
            // earlier picture.
            if (alphaSlot >= 0) {
                const uint32_t* alpha = other.frames_[alphaSlot].pixels.get();
                // Both videos have the same picture size in normal use; a companion of another
                // size gives alpha to the part both pictures cover, and nothing is read beyond
                // its own picture.
                const int rows = std::min(pictureHeight_, other.pictureHeight_);
                const int columns = std::min(pictureWidth_, other.pictureWidth_);
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < columns; ++x)
                        pixels[static_cast<size_t>(y) * static_cast<size_t>(pictureWidth_) +
                               static_cast<size_t>(x)] |=
                            alpha[static_cast<size_t>(y) * static_cast<size_t>(other.pictureWidth_) +
                                  static_cast<size_t>(x)];
                upload(pixels, true);
                // The alpha slot goes back only now, after its pixels have been read.
                ZLockGuard guard(*other.lock_);
                other.freeFrames_.push_back(alphaSlot);
            }
        }
        ZLockGuard guard(*lock_);
        freeFrames_.push_back(shown);
    }
    // The pause hands the processor to the decoding thread; with none there is nothing to wait for.
    if (!finished_.load() && thread_)
        yieldProcessor();
}

// Must be called on the thread that runs showDueFrame(): a slot being uploaded is on no list and
// would be put on the free list twice. The companion is rewound first, before any lock of this
// video is taken.
void ZVideo::rewind() {
    if (companion_)
        companion_->rewind();
    if (!lock_)
        return;
    // Waits for a running decodePass(), which gives its slots back before it leaves. Only then may
    // all slots be listed as free. The order of the two locks is the same as in decodePass().
    std::lock_guard<std::mutex> decoding(decoderMutex_);
    ZLockGuard guard(*lock_);
    ZVideoDecoderState& d = *decoder_;
    returnToStart();
    restartTheoraDecoder();
    ogg_sync_reset(&d.sync);
    if (d.hasVideoStream)
        ogg_stream_reset(&d.videoStream);
    if (d.hasAudioStream)
        ogg_stream_reset(&d.audioStream);
    if (d.vorbisSynthesisReady)
        vorbis_synthesis_restart(&d.vorbisDsp);
    d.nextAudioSample = 0;
    startMs_ = lastMs_ = -1;
    shownFrameNumber_ = 0;
    videoExhausted_ = audioExhausted_ = true;
    dataEnded_ = false;
    streamEnded_.store(false);
    finished_.store(false);
    decodedCount_.store(0);
    droppedCount_.store(0);
    shownLoop_.store(0);
    decodeLoop_ = 0;
    audioBytesTotal_ = 0;
    readyFrames_.clear();
    readyAudio_.clear();
    freeFrames_.clear();
    freeAudio_.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        frames_[i].dueTime = 0;
        frames_[i].loop = 0;
        frames_[i].frameNumber = 0;
        audio_[i].bytesHeld = audio_[i].bytesLeft = 0;
        audio_[i].firstSample = 0;
        audio_[i].loop = 0;
        freeFrames_.push_back(i);
        freeAudio_.push_back(i);
    }
    // With picture and sound the clock waits again until the first sound of the new start is
    // delivered.
    clockValid_ = !(hasVideo_ && hasAudio_);
    audioStarted_ = false;
    audioClockOffset_ = secondOffset_ = 0;
    // The clock starts again at once, so that frames decoded before the next showDueFrame
    // are compared with the new position and not dropped as late against the old one.
    playTime_.store(currentPlayTime());
}

// ---------------------------------------------------------------------------------------------
// Sound

int ZVideo::readAudio(void* user, void* buffer, int bytes) {
    auto* self = static_cast<ZVideo*>(user);
    if (!self || !buffer || bytes <= 0)
        return 0;
    if (!self->lock_) {
        std::memset(buffer, 0, static_cast<size_t>(bytes));
        return bytes;
    }
    // The copy is made under the lock too: a rewind on the main thread may free every slot.
    ZLockGuard guard(*self->lock_);
    auto* out = static_cast<uint8_t*>(buffer);
    int delivered = 0;
    bool timed = false;
    double audioTime = 0;
    const int channels = std::max(1, self->audioChannels_);
    while (delivered < bytes && !self->readyAudio_.empty()) {
        const int index = self->readyAudio_.front();
        AudioSlot& slot = self->audio_[index];
        const int n = std::min(slot.bytesLeft, bytes - delivered);
        if (n <= 0) {
            self->readyAudio_.erase(self->readyAudio_.begin());
            self->freeAudio_.push_back(index);
            break;
        }
        const int consumed = slot.bytesHeld - slot.bytesLeft;
        // The clock is set by the first slot that belongs to the pass being shown. Sound of the
        // next pass would make the time jump back while frames of the old one are still waiting.
        if (!timed && slot.loop == self->shownLoop_.load() && self->audioRate_ > 0) {
            const int64_t framesConsumed = consumed / 2 / channels;
            // One slot length is taken off for sound that has been handed over but not yet heard.
            // With 14112 samples per slot in stereo, 7056 frames, a slot starting at frame 14112
            // at 44100 Hz gives (14112 - 7056) / 44100 = 0.16 seconds.
            audioTime = (static_cast<double>(slot.firstSample) + static_cast<double>(framesConsumed) -
                         static_cast<double>(self->audioSlotSize_ / channels)) /
                        static_cast<double>(self->audioRate_);
            timed = true;
        }
        std::memcpy(out + delivered, reinterpret_cast<const uint8_t*>(slot.samples.get()) + consumed,
                    static_cast<size_t>(n));
        slot.bytesLeft -= n;
        delivered += n;
        if (slot.bytesLeft == 0) {
            self->readyAudio_.erase(self->readyAudio_.begin());
            self->freeAudio_.push_back(index);
        }
    }
    if (delivered == 0) {
        std::memset(buffer, 0, static_cast<size_t>(bytes));
        return bytes;
    }
    if (timed) {
        self->clockValid_ = true;
        // Chosen so that clock() plus this offset equals the time of the sound at this moment;
        // between two calls the millisecond clock carries the time on.
        self->audioClockOffset_ = audioTime - self->clock();
    }
    return delivered;
}

// ---------------------------------------------------------------------------------------------
// Closing and queries

void ZVideo::close() {
    if (open_) {
        // The order matters: first the thread is stopped and waited for, then the sound stream,
        // and only then does the lock go away, because both use it. The slots below can be emptied
        // without a lock for the same reason.
        stopRequest_.store(true);
        if (thread_)
            thread_->wait();
        thread_.reset();
        stopRequest_.store(false);
        if (sound_)
            sound_->stopStream();
        audioStarted_ = false;
        lock_.reset();
    }
    sound_ = nullptr;
    alphaTable_.reset();
    isCompanion_.store(false);
    for (FrameSlot& slot : frames_)
        slot = FrameSlot();
    surface_.reset();
    for (AudioSlot& slot : audio_)
        slot = AudioSlot();
    readyFrames_.clear();
    freeFrames_.clear();
    readyAudio_.clear();
    freeAudio_.clear();
    decoder_->clear();
    timeIndex_.clear();
    frameIndex_.clear();
    videoHeaders_ = audioHeaders_ = 0;
    hasVideo_ = hasAudio_ = false;
    videoExhausted_ = audioExhausted_ = true;
    dataEnded_ = false;
    streamEnded_.store(false);
    finished_.store(false);
    hasFrame_ = false;
    clockValid_ = false;
    shownLoop_.store(0);
    decodeLoop_ = 0;
    longestFrameTime_ = 0;
    // Negative means that no index has been made.
    indexDuration_ = -1;
    indexFrameCount_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
    audioSlotSize_ = 0;
    decodedCount_.store(0);
    droppedCount_.store(0);
    open_ = false;
    // The companion is only let go, not closed; it belongs to the caller.
    companion_ = nullptr;
    memory_.reset();
    memorySize_ = 0;
    memoryPosition_ = 0;
}

float ZVideo::getFrameWidth() const {
    // 0 for a video that is closed or has only sound.
    return open_ && hasVideo_ ? static_cast<float>(static_cast<unsigned>(pictureWidth_)) : 0.0f;
}

float ZVideo::getFrameHeight() const {
    return open_ && hasVideo_ ? static_cast<float>(static_cast<unsigned>(pictureHeight_)) : 0.0f;
}

int ZVideo::readyFrameCount() {
    if (!lock_)
        return 0;
    // The decoding thread changes the list, so even reading its size needs the lock. The number
    // may be out of date as soon as it is returned.
    ZLockGuard guard(*lock_);
    return static_cast<int>(readyFrames_.size());
}

int ZVideo::readyAudioCount() {
    if (!lock_)
        return 0;
    ZLockGuard guard(*lock_);
    return static_cast<int>(readyAudio_.size());
}
