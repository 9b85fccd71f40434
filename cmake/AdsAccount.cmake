# The ads account's identifiers and the debug switch are build settings, never code: a publisher
# builds with their own (-DBILLIARDS_ADS_BANNER_UNIT=... and so on). The defaults name the house
# account that the runtime's offline stand-in serves. The forms: an ad unit is the account, a
# slash and ten digits; the app is the account, a tilde and ten digits; a test device is 32
# upper-case hexadecimal digits.
set(BILLIARDS_ADS_APP_ID "house~0000000000" CACHE STRING "Ads account: the app's identifier")
set(BILLIARDS_ADS_BANNER_UNIT "house/0000000001" CACHE STRING "Ads account: the banner's ad unit")
set(BILLIARDS_ADS_INTERSTITIAL_UNIT "house/0000000002" CACHE STRING
  "Ads account: the interstitial's ad unit")
set(BILLIARDS_ADS_TEST_DEVICE "00000000000000000000000000000000" CACHE STRING
  "Ads account: a registered test device")
option(BILLIARDS_ADS_DEBUG "Ads: also register the simulator as a test device" ON)
# A desktop distribution's build leaves the ads out: no ads manager nor house ads in any scene,
# no consent panel nor ad buttons in the menus, and the analytics kept in memory, never in a
# file.
option(BILLIARDS_ADS "Build with the ads stand-in, its consent panel and the analytics file" ON)

function(billiards_ads_account target)
  if(BILLIARDS_ADS_DEBUG)
    set(BILLIARDS_ADS_DEBUG_VALUE true)
  else()
    set(BILLIARDS_ADS_DEBUG_VALUE false)
  endif()
  if(BILLIARDS_ADS)
    set(BILLIARDS_ADS_VALUE true)
  else()
    set(BILLIARDS_ADS_VALUE false)
  endif()
  set(out_dir ${CMAKE_BINARY_DIR}/generated)
  configure_file(${CMAKE_SOURCE_DIR}/src/ads/AdsAccount.h.in ${out_dir}/ads/AdsAccount.h @ONLY)
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
