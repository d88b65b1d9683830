#pragma once
// A player for Ogg files holding one Theora video stream and optionally one Vorbis audio
// stream. A decoding thread of its own keeps up to eight decoded frames and eight audio
// slots ready; the main thread calls showDueFrame, which uploads the frame that is due into
// the video's surface. Audio, when wanted, plays through a caller-fed sound stream, and the
// sound being heard then drives the video clock. A second video, the alpha companion, can
// supply the transparency of each frame. Every live video is in one global list.
#include "engine/system/ZLock.h"

#include <ogg/ogg.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ZGraphic;
class ZResourceFile;
class ZSound;
class ZThread;
struct ZVideoDecoderState;

class ZVideo {
public:
    static constexpr int kSlotCount = 8;
    static constexpr int kChunkSize = 4096;
    static constexpr int kNameLength = 260;

    ZVideo();
    ~ZVideo();
    ZVideo(const ZVideo&) = delete;
    ZVideo& operator=(const ZVideo&) = delete;

    // True also when the file holds no usable stream: the video is then simply not open.
    bool open(const char* name, bool readIntoMemory, ZVideo* companion, ZSound* sound, bool loop,
              bool buildIndex);
    void close();
    float getFrameWidth() const;
    float getFrameHeight() const;
    void showDueFrame();
    bool isFinished() const { return finished_.load(); }
    bool hasFrame() const { return hasFrame_; }
    void rewind();
    // The read callback of the caller-fed sound stream; user is the video.
    static int readAudio(void* user, void* buffer, int bytes);

    // The output picture, made by open and deleted by close; the caller draws it.
    ZGraphic* surface() const { return surface_.get(); }

    // The global list of live videos.
    static ZVideo* first() { return sFirst; }
    static ZVideo* last() { return sLast; }
    static int count() { return sCount; }
    ZVideo* next() const { return next_; }

    // Tests: with threaded decoding off, open starts no decoding thread and decodePass runs
    // one pass of it (slot taking and one decode step) on the caller's thread.
    static void setThreadedDecoding(bool threaded);
    void decodePass();

    // State, for diagnostics and tests.
    bool isOpen() const { return open_; }
    bool hasVideo() const { return hasVideo_; }
    bool hasAudio() const { return hasAudio_; }
    bool isCompanion() const { return isCompanion_.load(); }
    bool decodingThreadRunning() const;
    double playTime() const { return playTime_.load(); }
    int shownFrameNumber() const { return shownFrameNumber_; }
    int decodedCount() const { return decodedCount_.load(); }
    int droppedCount() const { return droppedCount_.load(); }
    int audioSlotSize() const { return audioSlotSize_; }
    int readyFrameCount();
    int readyAudioCount();
    int postProcessingLevel() const { return postProcessingLevel_; }
    int postProcessingMaximum() const { return postProcessingMaximum_; }
    double indexDuration() const { return indexDuration_; }
    int indexFrameCount() const { return indexFrameCount_; }
    const std::map<double, int32_t>& timeIndex() const { return timeIndex_; }
    const std::map<int32_t, int32_t>& frameIndex() const { return frameIndex_; }
    const char* fileName() const { return fileName_; }

private:
    struct FrameSlot {
        double dueTime = 0;
        int loop = 0;
        int frameNumber = 0;
        std::unique_ptr<uint32_t[]> pixels;
    };
    struct AudioSlot {
        std::unique_ptr<int16_t[]> samples;
        int bytesHeld = 0;
        int bytesLeft = 0;
        int64_t firstSample = 0;
        int loop = 0;
    };

    static void decodeThread(void* user, int parameter);
    void decodeStep(int frameSlot, int audioSlot);
    bool fillAudio(int slot, int& filled);
    bool fillVideo(int slot, bool& filled);
    void feedAfterExhaustion();
    void restartAtEnd();
    void restartTheoraDecoder();
    int readChunk();
    void returnToStart();
    void pageIntoKnownStreams(ogg_page& page);
    bool readHeaders();
    bool setUpStreams();
    void buildIndexScan();
    void freeAll();
    double clock();
    int64_t loopLengthMs() const;
    double currentPlayTime();
    void loopStep(double& playTime, int loop);
    void upload(const uint32_t* pixels, bool withAlpha);
    void trace(const char* format, ...);

    // Global list.
    static ZVideo* sFirst;
    static ZVideo* sLast;
    static int sCount;
    ZVideo* previous_ = nullptr;
    ZVideo* next_ = nullptr;

    std::unique_ptr<ZThread> thread_;
    std::unique_ptr<ZLock> lock_;
    // Held by whoever touches the codec state and the data source: the decoding pass and
    // rewind, so that a rewind never meets a half-done decode step.
    std::mutex decoderMutex_;
    std::atomic<bool> stopRequest_{false};
    std::atomic<double> playTime_{0};
    int shownFrameNumber_ = 0;
    ZSound* sound_ = nullptr;
    bool audioStarted_ = false;
    std::unique_ptr<ZResourceFile> file_;
    int32_t fileSize_ = -1; // the stream's size when known, so its short last piece is fed too
    int32_t filePosition_ = 0;
    std::unique_ptr<uint8_t[]> memory_;
    int32_t memorySize_ = 0;
    int32_t memoryPosition_ = 0;
    ZVideo* companion_ = nullptr;
    std::atomic<bool> isCompanion_{false};
    bool loop_ = false;
    bool open_ = false;
    bool hasVideo_ = false;
    bool hasAudio_ = false;
    bool videoExhausted_ = true;
    bool audioExhausted_ = true;
    bool dataEnded_ = false;
    std::atomic<bool> streamEnded_{false};
    std::atomic<bool> finished_{false};
    bool hasFrame_ = false;
    std::unique_ptr<ZGraphic> surface_;
    int32_t startMs_ = -1;
    int32_t lastMs_ = -1;
    std::unique_ptr<ZVideoDecoderState> decoder_;
    int videoHeaders_ = 0;
    int audioHeaders_ = 0;
    int postProcessingLevel_ = 0;
    int postProcessingMaximum_ = 0;
    int pendingPostProcessingChange_ = 0;
    std::atomic<int> shownLoop_{0};
    int decodeLoop_ = 0;
    std::atomic<double> longestFrameTime_{0};
    double indexDuration_ = -1;
    int indexFrameCount_ = 0;
    std::vector<int> readyFrames_;
    std::vector<int> freeFrames_;
    std::map<double, int32_t> timeIndex_;
    std::map<int32_t, int32_t> frameIndex_;
    float contrast_ = 1;
    float brightness_ = 0;
    std::unique_ptr<uint32_t[]> alphaTable_;
    FrameSlot frames_[kSlotCount];
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::atomic<int> decodedCount_{0};
    std::atomic<int> droppedCount_{0};
    std::vector<int> readyAudio_;
    std::vector<int> freeAudio_;
    int audioSlotSize_ = 0;
    AudioSlot audio_[kSlotCount];
    int audioChannels_ = 0;
    int audioRate_ = 0;
    int audioBytesTotal_ = 0;
    double audioClockOffset_ = 0;
    double secondOffset_ = 0;
    bool clockValid_ = false;
    char fileName_[kNameLength] = {};
};
