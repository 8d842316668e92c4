-- Protocol text of the login exchange with the game server.
return [[
syntax = "proto3";
package sample;

message LoginRequest {
  string account = 1;
  int32 server_id = 2;
  string client_version = 3;
}

message LoginReply {
  string account = 1;
  int32 server_id = 2;
  string client_version = 3;
}
]]
