# Build settings: keys and server addresses are never literals in code. They are cache
# values here (a fresh build directory draws fresh keys) and are written to the settings
# file next to the built application; the environment overrides any of them at run time.
foreach(key KDV_SCRIPT_KEY KDV_PREFS_KEY)
  if(NOT DEFINED ${key})
    string(RANDOM LENGTH 32 ALPHABET "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" _value)
    set(${key} "${_value}" CACHE STRING "Build setting ${key}")
  endif()
endforeach()

set(KDV_POLICY_URL_0 "http://127.0.0.1:18080" CACHE STRING "Strategy server of kind Comp_Wifi")
set(KDV_POLICY_URL_1 "http://127.0.0.1:18080" CACHE STRING "Strategy server of kind Sand_GN")
set(KDV_POLICY_URL_2 "http://127.0.0.1:18080" CACHE STRING "Strategy server of kind Sand_HW")
set(KDV_POLICY_URL_100 "http://127.0.0.1:18080" CACHE STRING "Strategy server of kind Prod_GN")
set(KDV_POLICY_URL_101 "http://127.0.0.1:18080" CACHE STRING "Strategy server of kind Prod_HW")

# Payload scramble of the game connection, shared with the game server.
set(KDV_NET_SCRAMBLE "wrap=65535;mul=167;add=61;rot=3" CACHE STRING "Game connection scramble record")

# Intranet answer and publisher-test device name of the strategy query.
set(KDV_INTRANET_GATEWAY_IP "127.0.0.1" CACHE STRING "IPv4 address of the intranet game gateway")
set(KDV_INTRANET_RES_HOST_HW "127.0.0.1" CACHE STRING "Host of the overseas intranet resource server")
set(KDV_INTRANET_RES_HOST_GN "127.0.0.1" CACHE STRING "Host of the domestic intranet resource server")
set(KDV_TEST_DEVICE_NAME "kdv-test-device-019" CACHE STRING "Fixed device name of publisher-test builds (19 characters)")

# Unlock code of the debug console's hidden option entries (two letters, typed in either case).
if(NOT DEFINED KDV_DEBUG_UNLOCK_CODE)
  string(RANDOM LENGTH 2 ALPHABET "abcdefghijklmnopqrstuvwxyz" _value)
  set(KDV_DEBUG_UNLOCK_CODE "${_value}" CACHE STRING "Unlock code of the debug console's hidden entries")
endif()

set(KDV_SETTINGS_FILE "${CMAKE_BINARY_DIR}/settings.json")
file(WRITE "${KDV_SETTINGS_FILE}.in" "{
  \"KDV_SCRIPT_KEY\": \"${KDV_SCRIPT_KEY}\",
  \"KDV_PREFS_KEY\": \"${KDV_PREFS_KEY}\",
  \"KDV_POLICY_URL_0\": \"${KDV_POLICY_URL_0}\",
  \"KDV_POLICY_URL_1\": \"${KDV_POLICY_URL_1}\",
  \"KDV_POLICY_URL_2\": \"${KDV_POLICY_URL_2}\",
  \"KDV_POLICY_URL_100\": \"${KDV_POLICY_URL_100}\",
  \"KDV_POLICY_URL_101\": \"${KDV_POLICY_URL_101}\",
  \"KDV_INTRANET_GATEWAY_IP\": \"${KDV_INTRANET_GATEWAY_IP}\",
  \"KDV_INTRANET_RES_HOST_HW\": \"${KDV_INTRANET_RES_HOST_HW}\",
  \"KDV_INTRANET_RES_HOST_GN\": \"${KDV_INTRANET_RES_HOST_GN}\",
  \"KDV_TEST_DEVICE_NAME\": \"${KDV_TEST_DEVICE_NAME}\",
  \"KDV_NET_SCRAMBLE\": \"${KDV_NET_SCRAMBLE}\",
  \"KDV_DEBUG_UNLOCK_CODE\": \"${KDV_DEBUG_UNLOCK_CODE}\"
}
")
configure_file("${KDV_SETTINGS_FILE}.in" "${KDV_SETTINGS_FILE}" COPYONLY)
