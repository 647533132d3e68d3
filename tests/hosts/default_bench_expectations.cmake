# What each operation gives on the stand-in's built-in bench (a PowerLink; a voltage sensor on
# channel 0 whose measurement 2 reads a constant 100000; nothing on channel 1; the pH sensor on
# channel 2), in a fresh process without a calibration file, for the arguments named here.
# The hosts call the setting entries first, so every read-back sees the value they all set.
#
# For each operation: index (and value for the setting ones), want (the number result) and
# text (the label, or the number text of the text-typed entries). \xHH is a Windows-1252 byte.

set(op_ea_index 2)
set(op_ea_want 100000)

set(op_ead_index 2)
set(op_ead_want 100000)
set(op_ead_text " 1.00000000000000E+0005")

set(op_nea_index 0)
set(op_nea_text "C0:Voltage")

set(op_nead_index 0)
set(op_nead_text "C0:Voltage")

set(op_sa_index 0)
set(op_sa_value 12)
set(op_sa_want 0)

set(op_nsa_index 0)
set(op_nsa_text "sortie analogique fictive")

set(op_sad_index 0)
set(op_sad_value 2.5)
set(op_sad_want 2.5)
set(op_sad_text " 2.50000000000000E+0000")

set(op_nsad_index 0)
set(op_nsad_text "sortie analogique fictive")

set(op_rsa_index 0)
set(op_rsa_want 12)

set(op_rsad_index 0)
set(op_rsad_want 2.5)

set(op_eb_index 1)
set(op_eb_want 1)
set(op_eb_text " 1.00000000000000E+0000")

set(op_neb_index 1)
set(op_neb_text "EB fictive 1")

# Digital output 3, so that the outlier guard (output 0) stays off.
set(op_sb_index 3)
set(op_sb_value -5)
set(op_sb_want 777)
set(op_sb_text " 7.77000000000000E+0002")

set(op_nsb_index 0)
set(op_nsb_text "Protect. points aberrants?")

set(op_rsb_index 3)
set(op_rsb_want -5)

set(op_titre_text "VelmoranPowerLink")

set(op_detail_text "DLL (32 bits) pour Velmoran,PowerLink, Orlanne, 17 f\\xE9vrier 2016")

# stdeas and ceas: the single 77.77, whatever their argument.
set(op_fixed_want 77.77)

set(setting_operations sa sad sb)
