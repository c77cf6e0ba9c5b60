#pragma once

#include "Framework/RbspBitReader.h"

#include <cstddef>
#include <cstdint>

// H.264 sequence and picture parameter sets (ITU-T H.264 7.3.2.1.1 and 7.3.2.2), as far as the
// RTP receiver needs them: the displayed picture size of a stream.

struct _seq_parameter_set_rbsp_t
{
    int profile_idc;
    int constraint_flags; // the byte of constraint_set0..5_flag and reserved_zero_2bits
    int level_idc;
    unsigned seq_parameter_set_id;
    unsigned chroma_format_idc; // 1 when the profile does not code it
    int separate_colour_plane_flag;
    unsigned bit_depth_luma_minus8;
    unsigned bit_depth_chroma_minus8;
    int qpprime_y_zero_transform_bypass_flag;
    int seq_scaling_matrix_present_flag;
    int seq_scaling_list_present_flag[12];
    int ScalingList4x4[6][16];
    int ScalingList8x8[6][64];
    unsigned log2_max_frame_num_minus4;
    unsigned pic_order_cnt_type;
    unsigned log2_max_pic_order_cnt_lsb_minus4;
    int delta_pic_order_always_zero_flag;
    int offset_for_non_ref_pic;
    int offset_for_top_to_bottom_field;
    unsigned num_ref_frames_in_pic_order_cnt_cycle;
    int offset_for_ref_frame[256];
    unsigned max_num_ref_frames;
    int gaps_in_frame_num_value_allowed_flag;
    unsigned pic_width_in_mbs_minus1;
    unsigned pic_height_in_map_units_minus1;
    int frame_mbs_only_flag;
    int mb_adaptive_frame_field_flag;
    int direct_8x8_inference_flag;
    int frame_cropping_flag;
    unsigned frame_crop_left_offset;
    unsigned frame_crop_right_offset;
    unsigned frame_crop_top_offset;
    unsigned frame_crop_bottom_offset;
    int vui_parameters_present_flag;
};

struct _pic_parameter_set_rbsp_t
{
    unsigned pic_parameter_set_id;
    unsigned seq_parameter_set_id;
    int entropy_coding_mode_flag;
    int bottom_field_pic_order_in_frame_present_flag;
    unsigned num_slice_groups_minus1;
    unsigned slice_group_map_type;
    unsigned pic_size_in_map_units_minus1;
    unsigned *slice_group_id; // separately allocated, pic_size_in_map_units_minus1 + 1 entries
    unsigned num_ref_idx_l0_default_active_minus1;
    unsigned num_ref_idx_l1_default_active_minus1;
    int weighted_pred_flag;
    unsigned weighted_bipred_idc;
    int pic_init_qp_minus26;
    int pic_init_qs_minus26;
    int chroma_qp_index_offset;
    int deblocking_filter_control_present_flag;
    int constrained_intra_pred_flag;
    int redundant_pic_cnt_present_flag;
};

_seq_parameter_set_rbsp_t *AllocSPS();
_pic_parameter_set_rbsp_t *AllocPPS();
void FreeSPS(_seq_parameter_set_rbsp_t **sps);
void FreePPS(_pic_parameter_set_rbsp_t *pps);

// Parses the SPS bytes behind the NAL header (emulation prevention bytes are removed first)
// and gives the displayed size: the coded macroblock area less the cropping rectangle. False,
// with `sps` partly filled and the size untouched, when the bits run out or a value is out of
// the range the standard allows.
bool ParseSPS(const uint8_t *data, size_t length, _seq_parameter_set_rbsp_t *sps, int *width, int *height);

// first_mb_in_slice and slice_type of a slice header (the bytes behind the NAL header);
// false when the bits run out.
bool ParseSliceType(const uint8_t *data, size_t length, unsigned *sliceType);
