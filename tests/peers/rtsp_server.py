#!/usr/bin/python3
"""GStreamer RTSP server for the camera plug-in's tests.

    rtsp_server.py --port PORT [--address ADDR] [--auth none|basic|digest]
                   [--user U] [--password P] [--frames N] [--replay] [--replay-clip FILE]
                   [--moving] [--clip FILE] [--clip-live] [--alias PATH=MOUNT ...]
                   [--session-timeout S]

Mounts (every client gets its own pipeline, so each sees the stream from its first frame):
  /h264        1920x1080 H.264 at 25 fps, parameter sets in the SDP only, with AAC audio
  /h264inband  640x360 H.264 with the parameter sets repeated in the stream
  /h264sdponly 320x240 H.264 whose parameter sets are in the SDP and nowhere in the stream
  /h264noaud   640x360 H.264 at 25 fps without access-unit delimiters: its pictures begin with a
               slice, as most hardware encoders send them
  /h264gop15   320x240 H.264 at 25 fps with a key frame every 15 s (375 frames)
  /h264gop8    320x240 H.264 at 25 fps with a key frame every 8 s (200 frames), of which a session
               gets nothing before the encoder's second key frame, 8 s after it was set up: a
               camera that starts each session at its next key frame, joined just after one
  /h264drop    640x360 H.264 at 25 fps of moving noise at 2000 kbit/s for its first 4 s (100
               frames), then at 200 kbit/s: its byte rate falls tenfold, as a variable-rate
               camera's does when its scene goes still
  /h264gop72   320x240 H.264 at 1 fps with a key frame every 72 s (72 frames): a slow camera whose
               key frames are more than a minute apart
  /h264slow    320x240 H.264 at one frame every 6 s, each a key frame: a camera set to a low rate,
               or an encoder whose dynamic rate has fallen on a still scene
  /h264pace    320x240 H.264 whose rate falls and rises again and again: 25 fps for 4 s, then one
               frame every 9 s for 27 s, each frame a key frame, as a dynamic-rate encoder sends a
               scene that goes still and moves again
  /h264onekey  320x240 H.264 at 25 fps whose only key frame is its first: a client that loses
               its place in it gets frames but no picture again
  /h264resize  H.264 at 25 fps led by access-unit delimiters, each key frame's delimiter, SPS and
               PPS in one STAP-A packet; 320x240 for its first 50 frames, 640x360 after them
  /jpeg        640x480 JPEG at 10 fps with G.711 mu-law audio
  /1/stream1 .. /4/stream1  1280x720 H.264 at 25 fps with the parameter sets in band and G.711
               mu-law audio: a recorder's channels as the capture library names them
  /1           the same stream for the capture library's UDP camera (it asks for "/1/")
With --frames N every video source ends after N frames.
With --replay it also mounts
  /replay/1/20160502/121954/1/to/recording  a 320x240 H.264 recording at 25 fps (a key frame every 25)
  from 2016-05-02 12:19:54 UTC lasting 600 s, for requests that require "onvif-replay": a clock
  Range is a time of the recording (a start outside it plays from the recording's start, an end
  outside it or an open range ends at the recording's end), each RTP packet
  carries ONVIF's NTP time in its header extension, and the server closes the connection of a
  client that reached the end ("END <path>" logged). Scale is carried out; Rate-Control and Frames
  are logged, not acted on (the recording is sent at its own pace). A negative Scale plays from
  the range's start back to its end (an open range, or an end not before the start, back to the
  recording's beginning; a start outside the recording from its end); a client that reaches the
  beginning so keeps its connection. Other mounts accept the requirement too.
With --replay-clip FILE (and --replay) the recording is the H.264 video of that MP4 file, sent as
  it is (nothing is encoded), with the same ONVIF times from 2016-05-02 12:19:54 UTC; it lasts as
  long as the file.
With --moving the live test pictures move sideways (screenshot comparisons)
With --clip FILE it also mounts
  /clip        the H.264 video of that MP4 file, sent as it is (benchmarks)
  /clipbare    the same, its access units as the file holds them: no parser, which would put a
               delimiter in front of every picture (parameter sets in the SDP)
With --clip-live a session of /clip joins it at a random moment of the clip's first half, as one
  joins a camera's stream: its first frames are those of that moment, most often inside a GOP, and
  its first key frame is the clip's next one, sent at the clip's pace
With --sub-clip FILE it also mounts
  /subclip     the H.264 video of that MP4 file as well (a camera's second, smaller stream)
With --session-timeout S sessions time out after S seconds and say so in their Session header
  (";timeout=S"; the server leaves it out at its default of 60), as the capture library's cameras do
With --alias PATH=MOUNT (repeatable) PATH serves what MOUNT does (the stream paths that a device
  description names, such as an ONVIF device's profile tokens)

A PLAY with Scale or Speed waits (holding every client up, at most 2 s) until its media plays
steadily, and is answered "455 Method Not Valid in This State" ("REFUSED PLAY <uri>" logged) when
it does not by then, and at once on a live media: steadily means that the pipeline has no state
change under way, the media has handled every change posted, none was posted in the last 150 ms,
and every stream that is set up has sent a buffer (or ended) since its last flush. GStreamer 1.22
seeks for such a PLAY; while a change is under way (the PLAYING of the PLAY before it, which a bin
may go on with from a thread of its own after a PAUSE) it takes that change's end for the end of
its seek and reads the streams' rates for its answer before the seek's segment has arrived, and
its own assertion (gst_rtsp_media_get_rates) aborts the server. On a live media the seek never
ends, and the server answers nobody any more. A PAUSE on a seekable media likewise waits (at most
2 s) until no state change is under way: one that comes while a rated PLAY's change goes on is
never answered. A rated PLAY on a media that plays pauses it once it plays steadily and waits
(at most 2 s more, then 455) until the pause has settled: GStreamer 1.22 seeks a playing media
with its streams blocked only around the seek, and its TCP sender can then wait for ever, holding
a lock that the stream needs.

Prints "LISTENING <port>" once it accepts connections, then one line per request:
  "REQUEST <method> <uri> session=<id or -> auth=<scheme or ->", and for PLAY and PAUSE one more:
  "HEADERS <method> Range=<v> Scale=<v> Rate-Control=<v> Frames=<v> Require=<v>" ("-" when absent),
  for SETUP one more: "TRANSPORT <the Transport header>", for a PAUSE held by LAG
  "LAGGED PAUSE <n> packets" with the packets it let out meanwhile,
  and "CLOSED" when a client's connection has ended.
Stop it by its process id.

Commands, one a line on standard input, each answered by "DONE <command>":
  SUSPEND      drop every client and refuse connections, but keep the port, so that no other
               process can take it while the camera is away
  RESUME       accept connections again on the same port
  STALL <path> the clients of that mount playing now keep their connection but get no more RTP
               (RTCP goes on); clients that come later are served as usual
  LAG <n>      from now on a PAUSE of a seekable media takes effect only once n more RTP packets of
               its first stream went out (at most 3 s later), like a recorder that is slow to
               switch places: a client's seek right after it meets packets of the place before it
               (LAG 0, the start value, pauses at once)
"""
import os
import random
import socket
import argparse
import datetime
import signal
import sys
import time

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtsp", "1.0")
gi.require_version("GstRtspServer", "1.0")
gi.require_version("GstPbutils", "1.0")
from gi.repository import GLib, Gst, GstRtsp, GstRtspServer  # noqa: E402

# Before the media classes below are made: their base's signals name GStreamer's types.
Gst.init(None)


def log(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


# The replay mount's recording: it starts at the time its path names and lasts this long.
REPLAY_START = datetime.datetime(2016, 5, 2, 12, 19, 54, tzinfo=datetime.timezone.utc)
REPLAY_SECONDS = 600
# A PLAY with Scale waits until its media's pipeline has had no state change for this long, at most
# for the second time; then it is refused.
SETTLE_SECONDS = 0.15
SETTLE_WAIT_SECONDS = 2.0
# A PAUSE held by the command LAG takes effect after this at the latest.
LAG_WAIT_SECONDS = 3.0
# RTSP clock ranges and ONVIF's RTP time stamps count from 1900, not 1970.
NTP_FROM_UNIX = 2208988800
REPLAY_NTP_START = int(REPLAY_START.timestamp()) + NTP_FROM_UNIX


class ReplayMedia(GstRtspServer.RTSPOnvifMedia):
    """The recording as media: a clock range is a time of the recording, and the stream runs
    from its start to its end (an open range included), or back to the recording's beginning for
    a reverse PLAY."""

    # Set from the Scale of the PLAY being handled, before the server converts its range: the
    # range's end lies before its start then.
    reverse = False

    def do_convert_range(self, time_range, unit):
        npt = GstRtsp.RTSPRangeUnit.NPT
        clock = GstRtsp.RTSPRangeUnit.CLOCK
        points = (time_range.min, time_range.max)
        # The server's own conversions count clock times from 1900: shift them to the recording.
        if time_range.unit == npt and unit == clock:
            for point in points:
                if point.type == GstRtsp.RTSPTimeType.SECONDS:
                    point.seconds += REPLAY_NTP_START
        from_clock = time_range.unit == clock
        if not GstRtspServer.RTSPOnvifMedia.do_convert_range(self, time_range, unit):
            return False
        if unit == npt:
            seconds = GstRtsp.RTSPTimeType.SECONDS
            if from_clock:
                for point in points:
                    if point.type == seconds:
                        point.seconds -= REPLAY_NTP_START
            if self.reverse:
                # For a negative rate the server's seek takes the range's end for the segment's
                # start and the range's start for its stop, where the play begins (GStreamer
                # wants start <= stop at every rate). A start outside the recording plays it back
                # from its end; an end outside it, or not before the start, is its beginning.
                if time_range.min.type == seconds and not 0 <= time_range.min.seconds <= REPLAY_SECONDS:
                    time_range.min.seconds = float(REPLAY_SECONDS)
                if time_range.max.type == GstRtsp.RTSPTimeType.END or (
                        time_range.max.type == seconds and not 0 <= time_range.max.seconds
                        < time_range.min.seconds):
                    time_range.max.type = seconds
                    time_range.max.seconds = 0.0
                return True
            # Like a recorder asked for a time it holds nothing at, the server plays its
            # recording from the start; an end outside the recording is the recording's end.
            if time_range.min.type == seconds and not 0 <= time_range.min.seconds < REPLAY_SECONDS:
                time_range.min.seconds = 0.0
            if time_range.max.type == GstRtsp.RTSPTimeType.END or (
                    time_range.max.type == seconds and not time_range.min.seconds < time_range.max.seconds
                    <= REPLAY_SECONDS):
                time_range.max.type = seconds
                time_range.max.seconds = float(REPLAY_SECONDS)
        return True


class ReplayFactory(GstRtspServer.RTSPOnvifMediaFactory):
    """A finite recording (GOP 25) whose RTP packets carry ONVIF's NTP times."""

    # An MP4 file whose H.264 video is the recording, in place of the encoded test pictures.
    clip = ""

    def do_create_element(self, url):
        if ReplayFactory.clip:
            # The payloader takes the file's own access units (no parser, which would put access
            # unit delimiters of no picture type in front of every picture); the parameter sets
            # go in the SDP. Its source pad is ghosted by hand: ghosting by the parser would take
            # the filter's sink pad too, unlinked until the demuxer's pad appears, and the
            # demuxer could then link nowhere.
            head = Gst.parse_bin_from_description(
                "filesrc location=\"%s\" ! qtdemux ! capsfilter name=clipcaps caps=video/x-h264"
                % ReplayFactory.clip.replace("\"", ""), False)
            head.add_pad(Gst.GhostPad.new("src", head.get_by_name("clipcaps").get_static_pad("src")))
        else:
            head = Gst.parse_bin_from_description(
                "videotestsrc is-live=false ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
                "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=25", True)
        # The stream's pad is the source pad of the element named pay0: a bin, so that the
        # time stamper comes after the payloader.
        pay = Gst.parse_bin_from_description(
            "rtph264pay pt=96 ! rtponviftimestamp ntp-offset=%d" % (REPLAY_NTP_START * Gst.SECOND), True)
        pay.set_name("pay0")
        element = Gst.Bin.new(None)
        element.add(head)
        element.add(pay)
        head.link(pay)
        return element


def clip_seconds(path):
    """The whole seconds the clip's video lasts."""
    from gi.repository import GstPbutils  # noqa: E402
    info = GstPbutils.Discoverer.new(10 * Gst.SECOND).discover_uri(Gst.filename_to_uri(os.path.abspath(path)))
    return max(1, int(info.get_duration() // Gst.SECOND))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--auth", choices=["none", "basic", "digest"], default="none")
    parser.add_argument("--user", default="admin")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--frames", type=int, default=-1)
    parser.add_argument("--replay", action="store_true")
    # The replay mount sends this MP4 file's video (GOP 25, made once with ffmpeg) instead of
    # encoding its test pictures.
    parser.add_argument("--replay-clip", default="")
    # The live pictures move sideways, for tests that compare two screenshots of a tile.
    parser.add_argument("--moving", action="store_true")
    # An MP4 file with H.264 that /clip plays as it is, paced by its time stamps (nothing encoded).
    parser.add_argument("--clip", default="")
    parser.add_argument("--sub-clip", default="")
    # A session of /clip starts inside a GOP, as one joining a camera's stream does.
    parser.add_argument("--clip-live", action="store_true")
    parser.add_argument("--alias", action="append", default=[])
    parser.add_argument("--session-timeout", type=int, default=0)
    args = parser.parse_args()

    server = GstRtspServer.RTSPServer()
    server.set_address(args.address)
    server.set_service(str(args.port))

    # With a frame count the sources are not live: the server prerolls the first buffer and
    # every client receives exactly that many frames, paced by their time stamps.
    def video(fps):
        if args.frames > 0:
            return "videotestsrc is-live=false num-buffers=%d" % args.frames
        if args.moving:
            return "videotestsrc is-live=true horizontal-speed=8"
        return "videotestsrc is-live=true"

    def audio(fps, rate):
        if args.frames > 0:
            return "audiotestsrc is-live=false samplesperbuffer=1024 num-buffers=%d" % (
                (args.frames * rate) // (fps * 1024) + 1)
        return "audiotestsrc is-live=true"

    launches = {
        "/h264": (
            "( %s ! video/x-raw,format=I420,width=1920,height=1080,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=25 "
            "! rtph264pay name=pay0 pt=96 "
            "%s ! audio/x-raw,rate=48000,channels=2 ! voaacenc bitrate=64000 "
            "! rtpmp4gpay name=pay1 pt=97 )" % (video(25), audio(25, 48000))),
        "/h264inband": (
            "( %s ! video/x-raw,format=I420,width=640,height=360,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=10 "
            "! rtph264pay name=pay0 pt=96 config-interval=-1 )" % video(25)),
        # The encoder puts its sets into the caps only (x264 repeats none, not even ahead of
        # the first picture) and the payloader sends none in band: a client learns them from
        # the SDP or not at all.
        "/h264sdponly": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=25 "
            "option-string=repeat-headers=0 "
            "! video/x-h264,stream-format=avc,alignment=au "
            "! rtph264pay name=pay0 pt=96 config-interval=0 )" % video(25)),
        # x264 puts a delimiter in front of every picture unless told not to.
        "/h264noaud": (
            "( %s ! video/x-raw,format=I420,width=640,height=360,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=25 aud=false "
            "! rtph264pay name=pay0 pt=96 )" % video(25)),
        "/h264gop15": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=375 "
            "! rtph264pay name=pay0 pt=96 )" % video(25)),
        "/h264gop8": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
            "! x264enc name=gop tune=zerolatency speed-preset=ultrafast key-int-max=200 "
            "! rtph264pay name=pay0 pt=96 config-interval=-1 )" % video(25)),
        # The rate falls where the probe of on_drop_media says.
        "/h264drop": (
            "( %s pattern=snow ! video/x-raw,format=I420,width=640,height=360,framerate=25/1 "
            "! x264enc name=rate tune=zerolatency speed-preset=ultrafast key-int-max=25 bitrate=2000 "
            "! rtph264pay name=pay0 pt=96 config-interval=-1 )" % video(25)),
        "/h264gop72": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=1/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=72 "
            "! rtph264pay name=pay0 pt=96 )" % video(1)),
        "/h264slow": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=1/6 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=1 "
            "! rtph264pay name=pay0 pt=96 config-interval=-1 )" % video(1)),
        "/h264pace": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=1 "
            "! rtph264pay name=pay0 pt=96 config-interval=-1 )" % video(25)),
        "/h264onekey": (
            "( %s ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=2147483647 "
            "! rtph264pay name=pay0 pt=96 )" % video(25)),
        # The size changes where the probe of on_resize_media says; x264 starts anew with new
        # sets in band. The payloader's aggregation puts the delimiter and the sets in front of
        # the slices in one packet.
        "/h264resize": (
            "( %s ! capsfilter name=size caps=video/x-raw,format=I420,width=320,height=240,framerate=25/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=25 "
            "! rtph264pay name=pay0 pt=96 aggregate-mode=zero-latency )" % video(25)),
        "/jpeg": (
            "( %s ! video/x-raw,format=I420,width=640,height=480,framerate=10/1 "
            "! jpegenc quality=60 ! rtpjpegpay name=pay0 pt=26 "
            "%s ! audio/x-raw,rate=8000,channels=1 ! mulawenc "
            "! rtppcmupay name=pay1 pt=0 )" % (video(10), audio(10, 8000))),
    }
    # The capture library's devices: a recorder's channels and the UDP camera's path.
    channel = (
        "( %s ! video/x-raw,format=I420,width=1280,height=720,framerate=25/1 "
        "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=25 "
        "! rtph264pay name=pay0 pt=96 config-interval=-1 "
        "%s ! audio/x-raw,rate=8000,channels=1 ! mulawenc "
        "! rtppcmupay name=pay1 pt=0 )" % (video(25), audio(25, 8000)))
    for number in range(1, 5):
        launches["/%d/stream1" % number] = channel
    launches["/1"] = channel
    for path, clip in (("/clip", args.clip), ("/subclip", args.sub_clip)):
        if clip:
            launches[path] = (
                "( filesrc location=\"%s\" ! qtdemux ! h264parse name=clipparse "
                "! rtph264pay name=pay0 pt=96 config-interval=-1 )" % clip.replace("\"", ""))
    if args.clip:
        launches["/clipbare"] = (
            "( filesrc location=\"%s\" ! qtdemux ! video/x-h264 ! rtph264pay name=pay0 pt=96 )"
            % args.clip.replace("\"", ""))
    for alias in args.alias:
        path, _, mount = alias.partition("=")
        if not path.startswith("/") or mount not in launches:
            parser.error("--alias %s: no such mount" % alias)
        launches[path] = launches[mount]
    replay_path = "/replay/1/20160502/121954/1/to/recording"
    mounts = server.get_mount_points()
    playing = {}  # mount path -> media prepared for its clients
    # media -> indexes of its streams that have sent a buffer since their last flush; written by
    # the streaming threads' probes, read by the request handlers (single operations on a set).
    delivering = {}
    # media -> [RTP packets its first stream sent]; written by that stream's probe, read by the
    # PAUSE handler (single operations on a list item).
    packets = {}
    # RTP packets a PAUSE lets out before it takes effect (command LAG).
    pause_lag = [0]
    # media -> [state changes of its pipeline posted, handled by the media itself, when the last
    # was posted]: the posting threads count the first (a sync handler), the media's thread the
    # second.
    changes = {}
    counted = (Gst.MessageType.STATE_CHANGED, Gst.MessageType.ASYNC_START, Gst.MessageType.ASYNC_DONE)

    def watch_state(media):
        pipeline = media.get_element().get_parent()
        count = changes.setdefault(media, [0, 0, 0.0])

        def posted(bus_, message):
            if message.type in counted and message.src == pipeline:
                count[0] += 1
                count[2] = time.monotonic()

        def handled(media_, message):
            if message.type in counted and message.src == pipeline:
                count[1] += 1
            return True
        bus = pipeline.get_bus()
        bus.enable_sync_message_emission()
        bus.connect("sync-message", posted)
        media.connect("handle-message", handled)

    def watch_delivery(media):
        sent = delivering.setdefault(media, set())
        count = packets.setdefault(media, [0])
        for index in range(media.n_streams()):
            def probe(pad, info, index=index):
                if info.type & Gst.PadProbeType.BUFFER:
                    sent.add(index)
                    if index == 0:
                        count[0] += 1
                elif info.type & Gst.PadProbeType.BUFFER_LIST:
                    sent.add(index)
                    if index == 0:
                        count[0] += info.get_buffer_list().length()
                elif info.get_event().type in (Gst.EventType.FLUSH_START, Gst.EventType.FLUSH_STOP):
                    sent.discard(index)
                elif info.get_event().type == Gst.EventType.EOS:
                    # Nothing more comes until the next seek: a rated PLAY need not wait for it.
                    sent.add(index)
                return Gst.PadProbeReturn.OK
            # Flush events are seen only with both flags: they are downstream events, and not
            # serialised ones.
            media.get_stream(index).get_srcpad().add_probe(
                Gst.PadProbeType.BUFFER | Gst.PadProbeType.BUFFER_LIST | Gst.PadProbeType.EVENT_DOWNSTREAM
                | Gst.PadProbeType.EVENT_FLUSH, probe)

    def settled(media, failed_is_settled=False):
        # No state change of the media's pipeline under way, posted but not handled, or of a
        # moment ago. A change that failed (a seek GStreamer could not carry out) is under way no
        # more: a PAUSE may go on then.
        pipeline = media.get_element().get_parent()
        if pipeline is None:
            return False
        result, current_, pending = pipeline.get_state(0)
        if failed_is_settled and result == Gst.StateChangeReturn.FAILURE:
            return True
        if result != Gst.StateChangeReturn.SUCCESS or pending != Gst.State.VOID_PENDING:
            return False
        posted, handled, last = changes.get(media, [1, 0, 0.0])
        # A bin goes on with a change it had to put off (the PLAYING of a PLAY whose seek was
        # still prerolling) from a thread pool, later, with nothing pending meanwhile: a change
        # of a moment ago may not be the last.
        return posted == handled and time.monotonic() - last >= SETTLE_SECONDS

    def plays_steadily(media):
        # A live media cannot change its rate, and its seek would never end.
        if media.seekable() < 0 or not settled(media):
            return False
        sent = delivering.get(media, set())
        for index in range(media.n_streams()):
            stream = media.get_stream(index)
            if stream.is_complete() and stream.is_sender() and index not in sent:
                return False
        return True

    def on_media(factory_, media, path):
        playing.setdefault(path, []).append(media)
        watch_delivery(media)
        watch_state(media)

        def unprepared(m):
            if m in playing[path]:
                playing[path].remove(m)
            delivering.pop(m, None)
            packets.pop(m, None)
            changes.pop(m, None)
        media.connect("unprepared", unprepared)

    def end_of_recording(media):
        # Every client playing the recording is let go once it has been sent.
        keep = GstRtspServer.RTSPFilterResult.KEEP

        def plays_it(client):
            held = []

            def by_session(client_, session, *data):
                def by_media(session_, session_media, *data2):
                    held.append(session_media.get_media() == media)
                    return keep
                session.filter(by_media, None)
                return keep
            client.session_filter(by_session, None)
            return any(held)

        def close():
            def by_client(server_, client, *data):
                if not plays_it(client):
                    return keep
                log("END %s" % replay_path)
                return GstRtspServer.RTSPFilterResult.REMOVE
            server.client_filter(by_client, None)
            return False
        # What is queued to the client's socket goes out first.
        GLib.timeout_add(500, close)

    def on_replay_media(factory_, media):
        # A reverse play that reaches the recording's beginning keeps its client: it may play
        # forward from there.
        forward = [True]

        def at_end(pad, info):
            event = info.get_event()
            if event.type == Gst.EventType.SEGMENT:
                segment = event.parse_segment()
                forward[0] = segment.rate * segment.applied_rate > 0
            elif event.type == Gst.EventType.EOS and forward[0]:
                GLib.idle_add(lambda: end_of_recording(media) and False)
            return Gst.PadProbeReturn.OK
        pay = media.get_element().get_by_name("pay0")
        pay.get_static_pad("src").add_probe(Gst.PadProbeType.EVENT_DOWNSTREAM, at_end)

    factories = {}
    for path, launch in launches.items():
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(launch)
        factories[path] = factory
    if args.replay:
        if args.replay_clip:
            global REPLAY_SECONDS
            ReplayFactory.clip = args.replay_clip
            REPLAY_SECONDS = clip_seconds(args.replay_clip)
        factory = ReplayFactory()
        factory.set_media_gtype(ReplayMedia)
        factory.set_replay_support(True)
        factory.connect("media-configure", on_replay_media)
        factories[replay_path] = factory

    def join_live(factory_, media, period):
        # The frames (in decoding order) before a random moment are dropped and the rest sent from
        # at once: the parser's output is moved back by the first kept frame's time, so that the
        # sink does not wait out the dropped stretch. A moment of a clock would not do: a client
        # that comes back a set time after its first picture would join at the same place of a
        # GOP every time. A flush (the seek of a PLAY with a Range: the clip's start again) joins
        # anew.
        parse = media.get_element().get_by_name("clipparse")
        state = {"join": 0, "kept": False}

        def rejoin():
            state["join"] = int(random.uniform(0, period) * Gst.SECOND)
            state["kept"] = False

        def probe(pad, info):
            if info.type & Gst.PadProbeType.BUFFER:
                if state["kept"]:
                    return Gst.PadProbeReturn.OK
                buffer = info.get_buffer()
                stamp = buffer.dts if buffer.dts != Gst.CLOCK_TIME_NONE else buffer.pts
                if stamp == Gst.CLOCK_TIME_NONE or stamp < state["join"]:
                    return Gst.PadProbeReturn.DROP
                state["kept"] = True
                parse.get_static_pad("src").set_offset(-stamp)
            elif info.get_event().type == Gst.EventType.FLUSH_STOP:
                rejoin()
            return Gst.PadProbeReturn.OK
        rejoin()
        parse.get_static_pad("sink").add_probe(
            Gst.PadProbeType.BUFFER | Gst.PadProbeType.EVENT_DOWNSTREAM | Gst.PadProbeType.EVENT_FLUSH, probe)

    def on_resize_media(factory_, media):
        # From the 51st frame on the pictures are 640x360: the filter's new caps reach the
        # encoder with the next buffer.
        size = media.get_element().get_by_name("size")
        count = [0]

        def probe(pad, info):
            count[0] += 1
            if count[0] == 50:
                size.set_property("caps", Gst.Caps.from_string(
                    "video/x-raw,format=I420,width=640,height=360,framerate=25/1"))
            return Gst.PadProbeReturn.OK
        size.get_static_pad("src").add_probe(Gst.PadProbeType.BUFFER, probe)
    factories["/h264resize"].connect("media-configure", on_resize_media)

    def on_gop8_media(factory_, media):
        # From the PLAY's first picture (a key frame: the PLAY restarts the encoder) the session
        # gets no picture before a key frame 7 s or more later, the encoder's next, 8 s in. Its
        # parameter sets still go out, each in a packet of its own: the pipeline's sinks must
        # get something after the PLAY's flush, or GStreamer answers the PLAY only 8 s later.
        encoder = media.get_element().get_by_name("gop")
        pay = media.get_element().get_by_name("pay0")
        state = {"from": None, "sending": False}

        def picture(pad, info):
            buffer = info.get_buffer()
            if state["from"] is None or info.get_buffer().pts < state["from"]:
                state["from"] = buffer.pts
            if (not state["sending"] and not buffer.has_flags(Gst.BufferFlags.DELTA_UNIT)
                    and buffer.pts - state["from"] >= 7 * Gst.SECOND):
                state["sending"] = True
            return Gst.PadProbeReturn.OK
        encoder.get_static_pad("src").add_probe(Gst.PadProbeType.BUFFER, picture)

        def packet(pad, info):
            if state["sending"]:
                return Gst.PadProbeReturn.OK
            if info.type & Gst.PadProbeType.BUFFER:
                ok, data = info.get_buffer().map(Gst.MapFlags.READ)
                kind = data.data[12] & 0x1F if ok and data.size > 12 else 0
                info.get_buffer().unmap(data)
                if kind in (7, 8):
                    return Gst.PadProbeReturn.OK
            return Gst.PadProbeReturn.DROP
        pay.get_static_pad("src").add_probe(Gst.PadProbeType.BUFFER | Gst.PadProbeType.BUFFER_LIST, packet)
    factories["/h264gop8"].connect("media-configure", on_gop8_media)

    def on_drop_media(factory_, media):
        # From the 101st frame on the encoder aims at a tenth of its rate (x264 takes a new bit
        # rate while it plays).
        encoder = media.get_element().get_by_name("rate")
        count = [0]

        def probe(pad, info):
            count[0] += 1
            if count[0] == 100:
                encoder.set_property("bitrate", 200)
            return Gst.PadProbeReturn.OK
        encoder.get_static_pad("sink").add_probe(Gst.PadProbeType.BUFFER, probe)
    factories["/h264drop"].connect("media-configure", on_drop_media)

    def on_pace_media(factory_, media):
        # Every frame is a key frame, so that the frames let through decode on their own; the
        # ones of the slow stretches are dropped before they are sent, by the frame count (the
        # encoder's time stamps count from the PLAY).
        pay = media.get_element().get_by_name("pay0")
        fast, slow, step = 4 * 25, 27 * 25, 9 * 25
        count = [0]

        def probe(pad, info):
            at = count[0] % (fast + slow)
            count[0] += 1
            if at < fast or (at - fast + 1) % step == 0:
                return Gst.PadProbeReturn.OK
            return Gst.PadProbeReturn.DROP
        pay.get_static_pad("sink").add_probe(Gst.PadProbeType.BUFFER, probe)
    factories["/h264pace"].connect("media-configure", on_pace_media)

    if args.clip_live and args.clip:
        factories["/clip"].connect("media-configure", join_live, max(1, clip_seconds(args.clip) // 2))

    for path, factory in factories.items():
        factory.connect("media-configure", on_media, path)
        factory.set_shared(False)
        if args.auth != "none":
            factory.add_role_from_structure(Gst.Structure.new_from_string(
                "user, media.factory.access=(boolean)true, media.factory.construct=(boolean)true"))
        mounts.add_factory(path, factory)

    if args.auth != "none":
        auth = GstRtspServer.RTSPAuth()
        token = GstRtspServer.RTSPToken()
        token.set_string("media.factory.role", "user")
        if args.auth == "basic":
            auth.add_basic(GstRtspServer.RTSPAuth.make_basic(args.user, args.password), token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.BASIC)
        else:
            auth.add_digest(args.user, args.password, token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.DIGEST)
        server.set_auth(auth)

    def on_request(client, context, method):
        request = context.request
        uri = "-"
        try:
            result = request.parse_request()
            uri = result[2]
        except Exception:  # noqa: BLE001 - logging only
            pass
        session = "-"
        scheme = "-"
        res, value = request.get_header(GstRtsp.RTSPHeaderField.SESSION, 0)
        if res == GstRtsp.RTSPResult.OK and value:
            session = value.split(";")[0]
        res, value = request.get_header(GstRtsp.RTSPHeaderField.AUTHORIZATION, 0)
        if res == GstRtsp.RTSPResult.OK and value:
            scheme = value.split(" ")[0]
        log("REQUEST %s %s session=%s auth=%s" % (method, uri, session, scheme))
        if method == "SETUP":
            res, value = request.get_header(GstRtsp.RTSPHeaderField.TRANSPORT, 0)
            log("TRANSPORT %s" % (value if res == GstRtsp.RTSPResult.OK and value else "-"))
        if method in ("PRE-PLAY", "PRE-PAUSE"):
            values = []
            for name in ("Range", "Scale", "Rate-Control", "Frames", "Require"):
                res, value = request.get_header(GstRtsp.rtsp_find_header_field(name), 0)
                values.append("%s=%s" % (name, value if res == GstRtsp.RTSPResult.OK and value else "-"))
            log("HEADERS %s %s" % (method[len("PRE-"):], " ".join(values)))

    def check_play(context):
        request = context.request
        if isinstance(context.media, ReplayMedia):
            res, value = request.get_header(GstRtsp.RTSPHeaderField.SCALE, 0)
            try:
                context.media.reverse = res == GstRtsp.RTSPResult.OK and float(value) < 0
            except (TypeError, ValueError):
                context.media.reverse = False
        rated = False
        for field in (GstRtsp.RTSPHeaderField.SCALE, GstRtsp.RTSPHeaderField.SPEED):
            res, value = request.get_header(field, 0)
            rated = rated or (res == GstRtsp.RTSPResult.OK and bool(value))
        if not rated or context.media is None:
            return GstRtsp.RTSPStatusCode.OK
        # Waited for here, holding every client up: the media's bus and the bin's threads go on
        # meanwhile, and a replay client's commands come one after the other anyway.
        def waited_for(condition, give_up=lambda: False):
            deadline = time.monotonic() + SETTLE_WAIT_SECONDS
            while not condition() and not give_up() and time.monotonic() < deadline:
                time.sleep(0.01)
            return condition()

        def refused():
            log("REFUSED PLAY %s" % context.uri.get_request_uri() if context.uri else "REFUSED PLAY -")
            return GstRtsp.RTSPStatusCode.METHOD_NOT_VALID_IN_THIS_STATE

        media = context.media
        if not waited_for(lambda: plays_steadily(media), give_up=lambda: media.seekable() < 0):
            return refused()
        # GStreamer 1.22 seeks a playing media between blocking its streams and unblocking them;
        # a stream's sending thread pulls, holding the stream's lock, for each packet it was told
        # of, and when the seek's flush took that packet away it waits for the next one, which
        # the blocked stream can only bring with that same lock: the PLAY is never answered, nor
        # is anyone else. Paused first, the media is seeked with its streams blocked already and
        # its sender has sent what it held by the time the pause has settled.
        pipeline = media.get_element().get_parent()
        if context.sessmedia is not None and pipeline.get_state(0)[1] == Gst.State.PLAYING:
            context.sessmedia.set_state(Gst.State.PAUSED)
            if not waited_for(lambda: settled(media)):
                return refused()
        return GstRtsp.RTSPStatusCode.OK

    def lag_pause(context):
        # Held here, like check_play: the streaming threads go on sending meanwhile.
        # The PAUSE's context names the session's media only.
        media = context.sessmedia.get_media() if context.sessmedia is not None else None
        if media is None or media.seekable() < 0:
            return GstRtsp.RTSPStatusCode.OK
        # A PAUSE while the PLAYING of a seek before it is still under way (a PLAY with Scale
        # answered while a bin goes on with its change from a thread of its own) leaves GStreamer
        # 1.22 waiting for a state that never comes, and the PAUSE is never answered: it waits
        # for the pipeline to settle first, at most as long as a rated PLAY does.
        deadline = time.monotonic() + SETTLE_WAIT_SECONDS
        while not settled(media, True) and time.monotonic() < deadline:
            time.sleep(0.01)
        if pause_lag[0] <= 0:
            return GstRtsp.RTSPStatusCode.OK
        count = packets.get(media, [0])
        target = count[0] + pause_lag[0]
        deadline = time.monotonic() + LAG_WAIT_SECONDS
        while count[0] < target and time.monotonic() < deadline:
            time.sleep(0.005)
        log("LAGGED PAUSE %d packets" % (count[0] - target + pause_lag[0]))
        return GstRtsp.RTSPStatusCode.OK

    def on_client(server_, client):
        for signal_name, method in (("options-request", "OPTIONS"), ("describe-request", "DESCRIBE"),
                                    ("setup-request", "SETUP"), ("play-request", "PLAY"),
                                    ("teardown-request", "TEARDOWN")):
            client.connect(signal_name, on_request, method)
        # Replay commands may be refused by the media (a clock range on a stream without
        # clock): log them before the server checks them.
        client.connect("pre-play-request", lambda c, ctx: on_request(c, ctx, "PRE-PLAY") or check_play(ctx))
        client.connect("pre-pause-request", lambda c, ctx: on_request(c, ctx, "PRE-PAUSE") or lag_pause(ctx))
        if args.replay:
            client.connect("check-requirements",
                           lambda c, ctx, reqs: ", ".join(r for r in reqs if r != "onvif-replay"))
        # Authentication refusals do not reach the request signals: log what was asked.
        client.connect("pre-describe-request", lambda c, ctx: on_request(c, ctx, "PRE-DESCRIBE") or
                       GstRtsp.RTSPStatusCode.OK)
        if args.session_timeout > 0:
            client.connect("new-session", lambda c, session: session.set_timeout(args.session_timeout))
        # A client that goes without a TEARDOWN is seen only here.
        client.connect("closed", lambda c: log("CLOSED"))

    server.connect("client-connected", on_client)
    # The listening socket is the script's own, so that SUSPEND can stop listening without
    # letting the port go: a TCP socket bound to an explicit port keeps it after shutdown(SHUT_RD)
    # ends its listening, and listen() starts it again. While it is suspended it has no
    # SO_REUSEADDR, so that no other socket can bind the port; it has it again before it listens,
    # or the connections it accepted before (which inherited the option) would refuse it.
    try:
        listener = server.create_socket(None)
    except GLib.Error as error:
        sys.stderr.write("cannot listen on %s:%d: %s\n" % (args.address, args.port, error.message))
        return 3

    def reuse(on):
        with socket.socket(fileno=os.dup(listener.get_fd())) as held:
            held.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1 if on else 0)

    watch = {}

    def accept():
        watch["id"] = GLib.io_add_watch(listener.get_fd(), GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN,
                                        lambda fd, condition: GstRtspServer.RTSPServer.io_func(
                                            listener, condition, server))

    def command(line):
        words = line.split()
        if words == ["SUSPEND"]:
            GLib.source_remove(watch.pop("id"))
            server.client_filter(lambda server_, client, *data: GstRtspServer.RTSPFilterResult.REMOVE, None)
            listener.shutdown(True, False)
            reuse(False)
        elif words == ["RESUME"]:
            reuse(True)
            listener.listen()
            accept()
        elif len(words) == 2 and words[0] == "LAG" and words[1].isdigit():
            pause_lag[0] = int(words[1])
        elif len(words) == 2 and words[0] == "STALL":
            for media in playing.get(words[1], []):
                for index in range(media.n_streams()):
                    pad = media.get_stream(index).get_srcpad()
                    pad.add_probe(Gst.PadProbeType.BUFFER | Gst.PadProbeType.BUFFER_LIST,
                                  lambda *probe: Gst.PadProbeReturn.DROP)
        else:
            log("UNKNOWN %s" % line)
            return
        log("DONE %s" % line)

    def on_input(fd, condition):
        data = os.read(fd, 4096)
        if not data:
            return False
        pending = watch.get("input", b"") + data
        *lines, watch["input"] = pending.split(b"\n")
        for line in lines:
            if line.strip():
                command(line.decode().strip())
        return True

    accept()
    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP,
                      on_input)
    loop = GLib.MainLoop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, loop.quit)
    log("LISTENING %d" % listener.get_local_address().get_port())
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
