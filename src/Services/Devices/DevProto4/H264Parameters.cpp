#include "H264Parameters.h"

#include "Basis/Common/MediaTables.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kMaxMacroblocks = 1024; // 16384 pixels either way: beyond every H.264 level

bool skipScalingList(CRbspBitReader &bits, int *list, int size)
{
    int last = 8;
    int next = 8;
    for (int j = 0; j < size; ++j) {
        if (next != 0) {
            int delta = 0;
            if (!bits.ReadSE(&delta) || delta < -128 || delta > 127)
                return false;
            next = (last + delta + 256) % 256;
        }
        list[j] = next == 0 ? last : next;
        last = list[j];
    }
    return true;
}

} // namespace

_seq_parameter_set_rbsp_t *AllocSPS()
{
    return static_cast<_seq_parameter_set_rbsp_t *>(std::calloc(1, sizeof(_seq_parameter_set_rbsp_t)));
}

_pic_parameter_set_rbsp_t *AllocPPS()
{
    return static_cast<_pic_parameter_set_rbsp_t *>(std::calloc(1, sizeof(_pic_parameter_set_rbsp_t)));
}

void FreeSPS(_seq_parameter_set_rbsp_t **sps)
{
    if (!sps)
        return;
    std::free(*sps);
    *sps = nullptr;
}

void FreePPS(_pic_parameter_set_rbsp_t *pps)
{
    if (!pps)
        return;
    std::free(pps->slice_group_id);
    std::free(pps);
}

bool ParseSliceType(const uint8_t *data, size_t length, unsigned *sliceType)
{
    CRbspBitReader bits(data, length);
    unsigned firstMb = 0;
    return bits.ReadUE(&firstMb) && bits.ReadUE(sliceType);
}

bool ParseSPS(const uint8_t *data, size_t length, _seq_parameter_set_rbsp_t *sps, int *width, int *height)
{
    if (!data || !sps || length < 4)
        return false;
    CRbspBitReader bits(data, length);
    unsigned v = 0;
    if (!bits.ReadBits(8, &v))
        return false;
    sps->profile_idc = int(v);
    if (!bits.ReadBits(8, &v))
        return false;
    sps->constraint_flags = int(v);
    if (!bits.ReadBits(8, &v))
        return false;
    sps->level_idc = int(v);
    if (!bits.ReadUE(&sps->seq_parameter_set_id) || sps->seq_parameter_set_id > 31)
        return false;

    sps->chroma_format_idc = 1;
    sps->separate_colour_plane_flag = 0;
    if (MediaTables::IsH264HighProfile(sps->profile_idc)) {
        if (!bits.ReadUE(&sps->chroma_format_idc) || sps->chroma_format_idc > 3)
            return false;
        if (sps->chroma_format_idc == 3) {
            if (!bits.ReadBit(&v))
                return false;
            sps->separate_colour_plane_flag = int(v);
        }
        if (!bits.ReadUE(&sps->bit_depth_luma_minus8) || !bits.ReadUE(&sps->bit_depth_chroma_minus8))
            return false;
        if (!bits.ReadBit(&v))
            return false;
        sps->qpprime_y_zero_transform_bypass_flag = int(v);
        if (!bits.ReadBit(&v))
            return false;
        sps->seq_scaling_matrix_present_flag = int(v);
        if (v) {
            const int lists = sps->chroma_format_idc != 3 ? 8 : 12;
            for (int i = 0; i < lists; ++i) {
                if (!bits.ReadBit(&v))
                    return false;
                sps->seq_scaling_list_present_flag[i] = int(v);
                if (!v)
                    continue;
                const bool ok = i < 6 ? skipScalingList(bits, sps->ScalingList4x4[i], 16)
                                      : skipScalingList(bits, sps->ScalingList8x8[i - 6], 64);
                if (!ok)
                    return false;
            }
        }
    }
    if (!bits.ReadUE(&sps->log2_max_frame_num_minus4) || sps->log2_max_frame_num_minus4 > 12)
        return false;
    if (!bits.ReadUE(&sps->pic_order_cnt_type) || sps->pic_order_cnt_type > 2)
        return false;
    if (sps->pic_order_cnt_type == 0) {
        if (!bits.ReadUE(&sps->log2_max_pic_order_cnt_lsb_minus4) || sps->log2_max_pic_order_cnt_lsb_minus4 > 12)
            return false;
    } else if (sps->pic_order_cnt_type == 1) {
        if (!bits.ReadBit(&v))
            return false;
        sps->delta_pic_order_always_zero_flag = int(v);
        if (!bits.ReadSE(&sps->offset_for_non_ref_pic) || !bits.ReadSE(&sps->offset_for_top_to_bottom_field))
            return false;
        if (!bits.ReadUE(&sps->num_ref_frames_in_pic_order_cnt_cycle)
            || sps->num_ref_frames_in_pic_order_cnt_cycle > 255)
            return false;
        for (unsigned i = 0; i < sps->num_ref_frames_in_pic_order_cnt_cycle; ++i) {
            if (!bits.ReadSE(&sps->offset_for_ref_frame[i]))
                return false;
        }
    }
    if (!bits.ReadUE(&sps->max_num_ref_frames))
        return false;
    if (!bits.ReadBit(&v))
        return false;
    sps->gaps_in_frame_num_value_allowed_flag = int(v);
    if (!bits.ReadUE(&sps->pic_width_in_mbs_minus1) || !bits.ReadUE(&sps->pic_height_in_map_units_minus1))
        return false;
    if (sps->pic_width_in_mbs_minus1 >= kMaxMacroblocks || sps->pic_height_in_map_units_minus1 >= kMaxMacroblocks)
        return false;
    if (!bits.ReadBit(&v))
        return false;
    sps->frame_mbs_only_flag = int(v);
    if (!sps->frame_mbs_only_flag) {
        if (!bits.ReadBit(&v))
            return false;
        sps->mb_adaptive_frame_field_flag = int(v);
    }
    if (!bits.ReadBit(&v))
        return false;
    sps->direct_8x8_inference_flag = int(v);

    const unsigned fieldFactor = sps->frame_mbs_only_flag ? 1 : 2;
    int w = int(16 * (sps->pic_width_in_mbs_minus1 + 1));
    int h = int(16 * fieldFactor * (sps->pic_height_in_map_units_minus1 + 1));
    if (h > int(16 * kMaxMacroblocks))
        return false; // field coding of more map units than any level allows

    // The cropping rectangle may be cut off in a truncated set: the coded size is still known.
    if (bits.ReadBit(&v)) {
        sps->frame_cropping_flag = int(v);
        if (v) {
            if (bits.ReadUE(&sps->frame_crop_left_offset) && bits.ReadUE(&sps->frame_crop_right_offset)
                && bits.ReadUE(&sps->frame_crop_top_offset) && bits.ReadUE(&sps->frame_crop_bottom_offset)) {
                const unsigned chromaArrayType = sps->separate_colour_plane_flag ? 0 : sps->chroma_format_idc;
                unsigned cropX = 1;
                unsigned cropY = fieldFactor;
                if (chromaArrayType != 0) {
                    cropX = chromaArrayType == 3 ? 1 : 2;
                    cropY = (chromaArrayType == 1 ? 2 : 1) * fieldFactor;
                }
                const uint64_t cutX
                    = uint64_t(cropX) * (uint64_t(sps->frame_crop_left_offset) + sps->frame_crop_right_offset);
                const uint64_t cutY
                    = uint64_t(cropY) * (uint64_t(sps->frame_crop_top_offset) + sps->frame_crop_bottom_offset);
                // A rectangle that would leave no picture is ignored.
                if (cutX < uint64_t(w) && cutY < uint64_t(h)) {
                    w -= int(cutX);
                    h -= int(cutY);
                }
            }
        }
        if (bits.ReadBit(&v))
            sps->vui_parameters_present_flag = int(v);
    }
    *width = w;
    *height = h;
    return true;
}
